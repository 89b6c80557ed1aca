// "chkbook": every line of the open book replayed from the start position and
// printed; a line with a move that cannot be played there is an error. A
// damaged tree (a node that cannot be read, a node reached twice, a line too
// long for any book this engine writes) is counted as an error too.

#include "book/book.h"

int32_t Book::Check() {
    if (bookFile == nullptr) {
        std::printf("Book not open!\n");
        return -1;
    }
    int32_t errors = 0;
    int32_t lines = 0;
    MoveCode line[BookLineLimit];
    // Every read measures the file; the number of visits needs it first.
    MeasureFile();
    checkVisits = fileSize / BookNodeSize;
    CheckNode(BookRoot, 0, line, errors, lines);
    std::printf("errors=%d of lines=%d\n", errors, lines);
    return 0;
}

int32_t Book::CheckNode(int32_t offset, int32_t depth, MoveCode* line, int32_t& errors, int32_t& lines) {
    if (offset < 0) {
        ++lines;
        if (ReplayLine(line, depth) == 0) return 0;
        ++errors;
        return -1;
    }
    BookNode checked;
    if (checkVisits <= 0 || ReadNode(offset, checked) < 0) {
        std::printf("Broken book node at offset %d\n", offset);
        ++errors;
        return -1;
    }
    --checkVisits;
    if (checked.count == 0) return 0;
    if (depth >= BookLineLimit) {
        std::printf("Book line longer than %d plies at offset %d\n", BookLineLimit, offset);
        ++errors;
        return -1;
    }
    for (int32_t i = 0; i < checked.count; ++i) {
        line[depth] = checked.entries[i].move;
        CheckNode(checked.entries[i].child, depth + 1, line, errors, lines);
    }
    return 0;
}

int32_t Book::ReplayLine(const MoveCode* line, int32_t depth) {
    // The line goes out in one write, so that the thinking lines of a search
    // running meanwhile cannot land inside it.
    char text[BookLineLimit * 6 + 2];
    int32_t length = 0;
    Position position(StartFen);
    int32_t result = 0;
    for (int32_t i = 0; i < depth && i < BookLineLimit; ++i) {
        const MoveCode move = line[i];
        if (!position.IsMoveValid(move)) {
            result = -1;
            break;
        }
        char moveText[8] = "";
        position.MoveToText(move, moveText);
        for (const char* c = moveText; *c != '\0'; ++c) text[length++] = *c;
        text[length++] = ' ';
        const int32_t mover = static_cast<int32_t>(position.side);
        UndoRecord record;
        record.move = move;
        position.MakeMove(record);
        if (position.InCheck(mover) != NotAttacked) {
            result = -1;
            break;
        }
    }
    text[length++] = '\n';
    text[length] = '\0';
    std::fputs(text, stdout);
    return result;
}
