#pragma once
// Every class the scene files can name: the engine's components and the game's behaviours.

/// Registers them all with the class registry. Idempotent.
void registerGameClasses();
