// Starting programs over Qt's detached processes: the process outlives
// ours and is reaped by the system, never by us.
#include "platform/win/Program.h"

#include <QProcess>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

uint16_t StartProgram(const char* path, const char* workingDirectory)
{
    if (!path || path[0] != '/')
        return kProgramPathNotFound;
    struct stat status {};
    if (stat(path, &status) != 0)
        return kProgramFileNotFound;
    if (!S_ISREG(status.st_mode) || access(path, X_OK) != 0)
        return kProgramAccessDenied;
    const QString directory = workingDirectory ? QString::fromLocal8Bit(workingDirectory) : QString();
    return QProcess::startDetached(QString::fromLocal8Bit(path), {}, directory) ? kProgramStarted
                                                                               : kProgramNotStarted;
}
