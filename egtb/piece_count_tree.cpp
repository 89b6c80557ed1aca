/*
 * Finds a table's id from ten counts of men, five for each side, by walking a tree with one level
 * per count. RegisterSignature builds the tree on first use and writes the id at the leaf of the
 * table's counts, and the negated id at the leaf for exchanged sides. TableIdFromCounts reads the
 * leaf back, with 0 for no table. They share treeRoot, and a lookup before the tree is built gives
 * 0.
 */
#include "egtb/piece_count_tree.h"

#include <cstddef>
#include <new>

#include "egtb/registration_fatal.h"

namespace {

constexpr int32_t TreeLevels = 10;
constexpr int32_t MaxMenBesidesKings = 4;

PieceCountTree* treeRoot = nullptr;

template <typename T>
T* AllocOrDie(size_t count) {
    // The trailing () zeroes the block: a new leaf must read as 0, and ClearNode tells leaves from
    // inner nodes by their null pointers.
    T* block = new (std::nothrow) T[count]();
    if (block == nullptr) {
        TablebaseFatal("*** Cannot allocate %d bytes of memory\n", static_cast<int32_t>(count * sizeof(T)));
    }
    return block;
}

// The leaf entry for the counts, or null when a count does not fit.
int32_t* LeafEntry(const int32_t* counts) {
    const PieceCountTree* node = treeRoot;
    for (int32_t level = 0; node != nullptr && level < TreeLevels; ++level) {
        const int32_t count = counts[level];
        if (count < 0 || count > node->maxCount) return nullptr;
        if (level == TreeLevels - 1) return &node->ids[count];
        node = node->children[count];
    }
    return nullptr;
}

void ClearNode(PieceCountTree* node) {
    for (int32_t count = 0; count <= node->maxCount; ++count) {
        if (node->ids != nullptr) node->ids[count] = 0;
        if (node->children != nullptr) ClearNode(node->children[count]);
    }
}

}  // namespace

PieceCountTree* AllocTreeLevel(int32_t maxCount, int32_t levelsBelow) {
    PieceCountTree* node = AllocOrDie<PieceCountTree>(1);
    node->maxCount = maxCount;
    const size_t entries = static_cast<size_t>(maxCount) + 1;
    if (levelsBelow > 0) {
        node->children = AllocOrDie<PieceCountTree*>(entries);
        for (int32_t count = 0; count <= maxCount; ++count) {
            // A child allows only the men still left: after a count of 3 out of 4, the next count
            // can be 0 or 1.
            node->children[count] = AllocTreeLevel(maxCount - count, levelsBelow - 1);
        }
    } else {
        node->ids = AllocOrDie<int32_t>(entries);
    }
    return node;
}

void BuildSignatureTree() {
    if (treeRoot != nullptr) return;
    treeRoot = AllocTreeLevel(MaxMenBesidesKings, TreeLevels - 1);
}

const char* CountPieceLetters(int32_t counts[5], const char* text) {
    for (int32_t i = 0; i < 5; ++i) counts[i] = 0;
    for (; *text != '\0' && *text != 'k'; ++text) {
        switch (*text) {
            case 'n': ++counts[1]; break;
            case 'b': ++counts[2]; break;
            case 'r': ++counts[3]; break;
            case 'q': ++counts[4]; break;
            default: ++counts[0]; break;
        }
    }
    return text;
}

bool RegisterSignature(const TablebaseDescriptor& table) {
    BuildSignatureTree();
    int32_t counts[10];
    // For a name such as krbkn, this call counts r and b and stops at the second k; the next one
    // counts n.
    const char* second = CountPieceLetters(counts, table.name + 1);
    if (*second == 'k') ++second;
    CountPieceLetters(counts + 5, second);
    int32_t* entry = LeafEntry(counts);
    if (entry == nullptr) return false;
    *entry = table.id;
    // For a table with equal sides both sets of counts lead to one leaf, so going on would
    // overwrite the id with its negative.
    if ((table.flags & BothSidesOneFile) != 0) return true;
    int32_t exchanged[10];
    for (int32_t i = 0; i < 5; ++i) {
        exchanged[i] = counts[i + 5];
        exchanged[i + 5] = counts[i];
    }
    entry = LeafEntry(exchanged);
    if (entry == nullptr) return false;
    *entry = -table.id;
    return true;
}

int32_t TableIdFromCounts(const PieceCounts& counts) {
    const int32_t* entry = LeafEntry(counts);
    return entry == nullptr ? 0 : *entry;
}

void ClearSignatureTree() {
    if (treeRoot != nullptr) ClearNode(treeRoot);
}
