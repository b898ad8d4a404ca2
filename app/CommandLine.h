#pragma once
// The program's command line: varnoke [PROJECT_DIR] or varnoke --test-play STAGE_FILE [PROJECT_DIR],
// either with --editor-notify SOCKET. An empty STAGE_FILE is a test play without a stage.
#include <optional>
#include <string>
#include <vector>

struct COMMANDLINE {
  std::string strProjectDir;  // UTF-8; empty: the current folder
  std::string strTestPlayStage;  // UTF-8; set for the editor's test play
  std::string strEditorSocket;   // UTF-8; where the editor's notices go
  bool bTestPlay = false;
  bool bHelp = false;
};

// Nothing, with a message in error, for a command line that cannot be understood.
std::optional<COMMANDLINE> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* CommandLineUsage();
