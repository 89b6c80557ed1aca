#pragma once
// The piece-count tree: ten levels, one per count of PieceCounts, turning a
// material balance of up to four men besides the kings into a table id
// (negative when the material is a table's with the colours exchanged).

#include <cstdint>

#include "egtb/tablebase_descriptor.h"

// White pawns, knights, bishops, rooks, queens, then the same for Black.
using PieceCounts = int32_t[10];

// A node of the tree, and the subtree below it.
struct PieceCountTree {
    int32_t maxCount;
    PieceCountTree** children;  // maxCount + 1 entries on the first nine levels
    int32_t* ids;               // maxCount + 1 entries on the tenth level
};

// Builds the tree once; a failed allocation ends the process.
void BuildSignatureTree();
PieceCountTree* AllocTreeLevel(int32_t maxCount, int32_t levelsBelow);

// Counts one side's letters up to the next "k" into pawns, knights,
// bishops, rooks, queens; returns where counting stopped.
const char* CountPieceLetters(int32_t counts[5], const char* text);

// Enters the table's id (and its negative for the exchanged colours, unless
// one file serves both sides); false when the name does not fit the tree.
bool RegisterSignature(const TablebaseDescriptor& table);

// 0 when no table holds the material.
int32_t TableIdFromCounts(const PieceCounts& counts);

// Sets every id of the tree back to 0.
void ClearSignatureTree();
