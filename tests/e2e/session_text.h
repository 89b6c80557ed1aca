#pragma once
// Reading the engine's replies: its moves and the depths of its thinking lines.

#include <string>
#include <vector>

// The coordinate texts of every "move" line in the text, in order.
std::vector<std::string> MoveLines(const std::string& text);
// Depths of the thinking lines in the text, in order.
std::vector<int> ThinkingDepths(const std::string& text);
// Whether the text is a legal-looking coordinate move.
bool IsCoordinateText(const std::string& move);
