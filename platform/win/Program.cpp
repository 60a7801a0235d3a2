// Starting programs over Qt's processes: a detached process outlives ours
// and is reaped by the system, never by us; a program run to its end is
// waited for with a limit.
#include "platform/win/Program.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// kProgramStarted when the path names an executable file.
uint16_t CheckProgramFile(const char* path)
{
    if (!path || path[0] != '/')
        return kProgramPathNotFound;
    struct stat status {};
    if (stat(path, &status) != 0)
        return kProgramFileNotFound;
    if (!S_ISREG(status.st_mode) || access(path, X_OK) != 0)
        return kProgramAccessDenied;
    return kProgramStarted;
}

QStringList ToArguments(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromLocal8Bit(argument.c_str());
    return list;
}

}  // namespace

uint16_t StartProgram(const char* path, const char* workingDirectory)
{
    if (const uint16_t check = CheckProgramFile(path); check != kProgramStarted)
        return check;
    const QString directory = workingDirectory ? QString::fromLocal8Bit(workingDirectory) : QString();
    return QProcess::startDetached(QString::fromLocal8Bit(path), {}, directory) ? kProgramStarted
                                                                               : kProgramNotStarted;
}

uint16_t StartProgramWithArguments(const char* path, const std::vector<std::string>& arguments)
{
    if (const uint16_t check = CheckProgramFile(path); check != kProgramStarted)
        return check;
    return QProcess::startDetached(QString::fromLocal8Bit(path), ToArguments(arguments)) ? kProgramStarted
                                                                                        : kProgramNotStarted;
}

int32_t RunProgram(const char* path, const std::vector<std::string>& arguments, const std::string& input,
                   int32_t timeoutMs)
{
    if (CheckProgramFile(path) != kProgramStarted)
        return -1;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QString::fromLocal8Bit(path), ToArguments(arguments));
    if (!process.waitForStarted(timeoutMs))
        return -1;
    process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

std::string FindSystemProgram(const char* name)
{
    if (!name || !*name || std::string(name).find('/') != std::string::npos)
        return {};
    for (const char* folder : {"/usr/local/bin/", "/usr/bin/", "/bin/"}) {
        const std::string path = std::string(folder) + name;
        if (CheckProgramFile(path.c_str()) == kProgramStarted)
            return path;
    }
    return {};
}
