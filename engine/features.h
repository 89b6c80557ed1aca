#pragma once
// The answers to the interface's handshake.

// "protover": the feature lines, the last "feature done=1".
void PrintFeatures();
