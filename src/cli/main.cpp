#include "Convert.h"
#include "ProgramArguments.h"
#include "platform/TextFile.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    WriteStandardStreamsAsBinary();
    IgnoreWriteSignals();
    const std::vector<std::string> args = ProgramArguments(argc, argv);
    return RunConvert(args, std::cout, std::cerr);
}
