#pragma once

#include <string>

// A palette file the converter reads holds its own name (see
// FakeTextFile.cpp), so reading touches no real file either.

// What the converter last asked to write, in place of the file itself: a
// fuzzed command line must not write files. A name starting with "!"
// cannot be created, one starting with "?" fails part-way, as a disk would.
struct FakeWrite {
    bool called = false;
    std::string path;
    std::string content;
};

FakeWrite& LastFakeWrite();
