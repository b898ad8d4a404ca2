#pragma once
// A watcher of the frames that the game thread and the sub-loops run: a frame begins with its
// input poll and ends with its present. The headless runner installs one to hold the scripted
// keys of each frame and to write its trace; tests use it the same way.
class cFrameObserver {
 public:
  virtual ~cFrameObserver() = default;
  // Before the input of a frame is polled.
  virtual void BeforePoll() = 0;
  // After a frame was presented.
  virtual void AfterPresent() = 0;
};
