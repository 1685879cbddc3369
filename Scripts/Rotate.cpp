/*
 * Registers the turning speed so that scene data can set it.
 */
#include "Scripts/Rotate.h"

void Rotate::describe(platform::ClassBuilder<Rotate>& c) { c.field("speed", &Rotate::speed); }
