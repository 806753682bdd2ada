#pragma once

#include <string>
#include <vector>

// The command-line arguments after the program name. On Windows they are read
// from the command line as Unicode and handed on as UTF-8, since main()'s argv
// there holds them in the ANSI code page, which turns most characters into
// "?"; elsewhere they are main()'s bytes as given.
std::vector<std::string> ProgramArguments(int argc, char* argv[]);

// Standard output and error get exactly the bytes written. On Windows they
// would otherwise be in text mode, which writes each LF as CR LF (and CR LF
// as CR CR LF).
void WriteStandardStreamsAsBinary();
