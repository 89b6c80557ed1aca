#include "engine/tool_commands.h"

#include <cstdint>
#include <cstdio>

#include "book/book.h"
#include "engine/command_text.h"
#include "engine/game.h"
#include "engine/reply.h"
#include "engine/test_runs.h"

void ProfileCommand(Game& game, const char* line) {
    int32_t seconds = 0;
    ReadNumber(TextAfter(line, 7), seconds);
    RunProfile(game, seconds);
}

void AnnotateCommand(Game& game, const char* line) {
    char pgnFile[WordBufferSize];
    char reportFile[WordBufferSize];
    char words[4][WordBufferSize];
    const int fields = std::sscanf(line, "annotate %255s %255s %255s %255s %255s %255s", pgnFile, reportFile,
                                   words[0], words[1], words[2], words[3]);
    // Numbers are read with clamping, so that no value overflows; a file
    // name that fills its buffer may have been cut and is not used.
    int32_t numbers[4] = {0, 0, 0, 0};
    bool valid = fields == 6 && IsWholeWord(pgnFile) && IsWholeWord(reportFile);
    for (int32_t i = 0; valid && i < 4; ++i) valid = ReadNumber(words[i], numbers[i]);
    if (!valid) {
        WriteReply("Use: annotate <pgn file> <report file> <time sec> <depth> <from> <to>\n");
        return;
    }
    game.Annotate(pgnFile, reportFile, ScaleClamped(numbers[0], 1000), numbers[1], numbers[2], numbers[3]);
}

void MkbookCommand(const char* line) {
    char pgnFile[WordBufferSize];
    char bookFile[WordBufferSize];
    char depthWord[WordBufferSize];
    const int fields = std::sscanf(line, "mkbook %255s %255s %255s", pgnFile, bookFile, depthWord);
    // A file name that fills its buffer may have been cut, and the cut name
    // may be another file, which building would empty: it is not used.
    int32_t depth = 0;
    const bool valid = fields == 3 && IsWholeWord(pgnFile) && IsWholeWord(bookFile) && ReadNumber(depthWord, depth);
    if (!valid) {
        WriteReply("Use: mkbook <pgnfile> <bookfile> <depth>\n");
        return;
    }
    book.Make(pgnFile, bookFile, depth);
}
