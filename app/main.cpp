/*
 * Hands the game's hooks to the platform and returns its exit code.
 */
#include "app/GameScene.h"

int main(int argc, char** argv) { return qt::runApplication(argc, argv, qt::gameHooks()); }
