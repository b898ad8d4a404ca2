/*
 * Names the calling thread through pthread, cut to the 15 bytes it accepts.
 */
#include "platform/ThreadName.h"

#include <pthread.h>

#include <string>

void NameCurrentThread(const char* name) {
  const std::string kept = std::string(name).substr(0, 15);
  pthread_setname_np(pthread_self(), kept.c_str());
}
