#pragma once
// A watcher of the program's start-up and shutdown: told of every start-up step as it is
// entered and of every part of the shutdown as it begins, on the UI thread. The program runs
// without one; tests install one to see the order and the state between the steps.

// The parts of the shutdown in their order.
enum eShutdownStep {
  SHUTDOWN_REPLAY_LIST,  // "user_data\Replay.dat"
  SHUTDOWN_FREE_LIST,    // "user_data\Free.dat"
  SHUTDOWN_OPTIONS,      // "user_data\Option.dat" when the options changed since they were saved
  SHUTDOWN_SOUND,
  SHUTDOWN_MUSIC,
  SHUTDOWN_SCENES,
  SHUTDOWN_FONTS,
  SHUTDOWN_DIGIT_STRIPS,
  SHUTDOWN_GRAPHICS,
  SHUTDOWN_INPUT,  // the game pads
};

class cLifecycleObserver {
 public:
  virtual ~cLifecycleObserver() = default;
  // nStep: 1 ... 36.
  virtual void OnStartStep(int nStep) {}
  virtual void OnShutdownStep(eShutdownStep step) {}
};

// Null: nobody watches.
void SetLifecycleObserver(cLifecycleObserver* observer);
void NoteStartStep(int nStep);
void NoteShutdownStep(eShutdownStep step);
