/*
 * Parses the program's arguments in one pass. Flags set fields of COMMANDLINE, an option with a
 * value takes the next argument, and anything else not starting with '-' is a project folder. The
 * first problem stops parsing with a message in error.
 */
#include "app/CommandLine.h"

std::optional<COMMANDLINE> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  COMMANDLINE line;
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.bHelp = true;
    } else if (arg == "--test-play") {
      if (i + 1 >= args.size()) {
        error = "--test-play needs a stage file (\"\" for none)";
        return std::nullopt;
      }
      line.bTestPlay = true;
      // An empty next argument is accepted as the stage, unlike --editor-notify, which rejects it.
      line.strTestPlayStage = args[++i];
    } else if (arg == "--editor-notify") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--editor-notify needs a socket";
        return std::nullopt;
      }
      line.strEditorSocket = args[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg;
      return std::nullopt;
    } else {
      positional.push_back(arg);
    }
  }
  // Checked after the loop, so an unknown option anywhere is reported before too many folders.
  if (positional.size() > 1) {
    error = "only one project folder can be given";
    return std::nullopt;
  }
  if (!positional.empty()) line.strProjectDir = positional.front();
  return line;
}

const char* CommandLineUsage() {
  return "usage: varnoke [--editor-notify SOCKET] [PROJECT_DIR]\n"
         "       varnoke [--editor-notify SOCKET] --test-play STAGE_FILE [PROJECT_DIR]\n";
}
