#pragma once
// The arguments of the tool commands "profile", "annotate" and "mkbook", read
// from the command line and handed to their runs.

class Game;

// "profile <seconds>": the timed run over the profile positions; no number
// gives each search no waiting time.
void ProfileCommand(Game& game, const char* line);
// "annotate <pgn file> <report file> <time sec> <depth> <from> <to>", or its
// usage line when an argument is missing or not a number.
void AnnotateCommand(Game& game, const char* line);
// "mkbook <pgn file> <book file> <depth>", or its usage line when an argument
// is missing, too long or not a number.
void MkbookCommand(const char* line);
