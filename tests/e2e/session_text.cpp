/*
 * Filters over captured engine output that keep nothing between calls. The first two go line by
 * line and skip what does not fit, so a reply may mix moves, thinking lines and results.
 */
#include "session_text.h"

#include <regex>
#include <sstream>

std::vector<std::string> MoveLines(const std::string& text) {
    std::vector<std::string> moves;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // rfind from position 0 can match only at the line's start; substr(5) drops "move ".
        if (line.rfind("move ", 0) == 0) moves.push_back(line.substr(5));
    }
    return moves;
}

std::vector<int> ThinkingDepths(const std::string& text) {
    // "  %2d %7d %6d %8d  " then the line's moves.
    static const std::regex thinking(R"(^  ([ \d]\d) +-?\d+ +\d+ +\d+  )");
    std::vector<int> depths;
    std::istringstream lines(text);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, match, thinking)) depths.push_back(std::stoi(match[1].str()));
    }
    return depths;
}

bool IsCoordinateText(const std::string& move) {
    static const std::regex coordinate(R"(^[a-h][1-8][a-h][1-8][qrbn]?$)");
    return std::regex_match(move, coordinate);
}
