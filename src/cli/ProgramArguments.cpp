#include "ProgramArguments.h"

#ifdef _WIN32
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

std::vector<std::string> ProgramArguments(int argc, char* argv[])
{
#ifdef _WIN32
    // Qt reads the arguments from the Unicode command line as long as argv is
    // the one main() received; it needs an application object to do so.
    int count = argc;
    const QCoreApplication application(count, argv);
    const QStringList arguments = QCoreApplication::arguments();
    std::vector<std::string> args;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        args.push_back(arguments[i].toStdString());
    return args;
#else
    return std::vector<std::string>(argv + 1, argv + argc);
#endif
}

void WriteStandardStreamsAsBinary()
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}
