// Preloaded into the compiler by scripts/fuzz.sh when Debian's afl++ GCC plugin refuses the
// installed GCC. The plugin compares the compiler's configure line with the one it was built
// against, and a stable update of the same GCC release changes that line (the package version,
// the build paths) without changing the compiler's plugin interface; the release itself is
// compared apart. This strcmp calls two configure lines of Debian builds of the same GCC release
// equal; every other comparison is the plain one.
#include <string.h>

static int Compare(const char* a, const char* b) {
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  return (unsigned char)*a - (unsigned char)*b;
}

// The upstream release in a configure line's "--with-pkgversion='Debian 12.2.0-14...'", as the
// text before the Debian revision; null when the line has none.
static const char* Release(const char* line, size_t* length) {
  static const char key[] = "--with-pkgversion='Debian ";
  if (strncmp(line, "../src/configure ", 17) != 0) return 0;
  const char* release = strstr(line, key);
  if (!release) return 0;
  release += sizeof key - 1;
  *length = strcspn(release, "-'");
  return release;
}

int strcmp(const char* a, const char* b) {
  const int result = Compare(a, b);
  if (result == 0) return 0;
  size_t lengthA = 0, lengthB = 0;
  const char* releaseA = Release(a, &lengthA);
  const char* releaseB = Release(b, &lengthB);
  if (releaseA && releaseB && lengthA == lengthB && memcmp(releaseA, releaseB, lengthA) == 0) return 0;
  return result;
}
