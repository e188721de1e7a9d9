#pragma once
// The runner: boots the game headless, drives it from scripts and shows its state.
namespace app {
int Main(int argc, char** argv);
}
