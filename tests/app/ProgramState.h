#pragma once
// The program's state as a new process holds it before start-up: tests that start the program in
// their own process, one after another, each begin from it.

namespace app_test {

void ResetProgramState();
// The scene manager as a new program without a command line starts it: on the title, with no
// scene behind it and no mode chosen.
void StartSceneManagerAtTitle();

}  // namespace app_test
