#pragma once
// Registers a creator for each scene type with the scene manager.
void RegisterSceneCreators();
