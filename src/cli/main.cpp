/*
 * Runs the converter: the streams are switched to binary and write signals handled before anything
 * is written, then the UTF-8 arguments and the three streams go to RunConvert.
 */
#include "Convert.h"
#include "ProgramArguments.h"
#include "StandardStreams.h"
#include "io/TextFile.h"

#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    WriteStandardStreamsAsBinary();
    IgnoreWriteSignals();
    const std::vector<std::string> args = ProgramArguments(argc, argv);
    StandardStreams streams;
    return RunConvert(args, streams.In(), streams.Out(), streams.Err());
}
