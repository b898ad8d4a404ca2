#pragma once
// The program's state as a new process holds it before start-up: tests that start the program in
// their own process, one after another, each begin from it.

namespace app_test {

void ResetProgramState();

}  // namespace app_test
