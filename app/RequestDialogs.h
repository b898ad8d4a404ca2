#pragma once
// The dialogs behind the game side's requests and what follows a chosen file, and the boot
// dialog of start-up. The main window runs each request's dialog with the display in dialog mode
// and the worker threads suspended. This base is what runs where the program's dialogs are not
// installed (tests of the main window): every request's dialog closes at once as cancelled, so
// nothing is ever chosen, and the boot dialog is skipped as if the player had asked not to see it
// again.
#include "foundation/String.h"
#include "platform/WinTypes.h"

class cBootData;

class cRequestDialogs {
 public:
  virtual ~cRequestDialogs() = default;
  // The ranking-name dialog.
  virtual void RankingName() {}
  // The file dialog in mode 0 (stage file), 1 (replay file) or 2 (replay save-as; path holds
  // the proposed name); 1 when a file was chosen (in path).
  virtual int ChooseFile(int nMode, cString& path) { return 0; }
  // Starts the chosen stage (mode 0), loads the chosen replay (1) or saves the play that
  // nWhich names (2); 0 when that fails, after its message was shown.
  virtual int UseChosenFile(int nMode, WPARAM nWhich, const cString& path) { return 0; }
  // The replay-save dialog; path stays empty when it is cancelled.
  virtual void ReplaySave(cString& path) {}
  // The boot dialog over the stored choice: 1 to start with the choice in boot, 0 when the
  // player cancelled (the program ends).
  virtual int Boot(cBootData& boot) { return 1; }
};

// The dialogs in use; null puts the cancelling base back.
void SetRequestDialogs(cRequestDialogs* dialogs);
cRequestDialogs& RequestDialogs();
