#pragma once
// Builds a component from a form stream: the root's properties, then each
// child by class name, owned by the root, parented by the enclosing object,
// its published field (which the root's class must have) set, its properties applied and its events bound
// last. Any fault stops the reading with an EReadError that says where.

#include <span>
#include <string>

class TComponent;

void ReadComponentStream(TComponent& root, std::span<const unsigned char> stream,
                         const std::string& streamName);

// Reads the RCDATA resource named after the root's class in upper case;
// EResNotFound names it when the program lacks it.
void ReadFormResource(TComponent& root);
