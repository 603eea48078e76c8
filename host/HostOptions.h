#pragma once
// The host's command line, shared by the installed program and the build tree's replay driver, so that both
// take a return the same way and print the same usage.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>

struct HostOptions {
    std::optional<std::string> key; // the key string, as the module takes it (local 8-bit)
    std::int32_t position = 2004;
    QString args;    // the module's command line after the program name
    QString library; // empty: the module beside the program or in the package's folder
    QString screenshot;
    QString replay; // the replay driver's script
    QString file;
    bool askKey = false;
};

struct HostCommandLine {
    enum class Outcome { Run, Help, Version, Usage } outcome = Outcome::Usage;
    HostOptions options;
    // The help or version text for Help and Version; for Usage the reason and the help text.
    QString text;
};

// arguments[0] is the program; withReplay adds the driver's --replay. The program is named `program` in
// the texts whatever the file is called, so the usage names the command a person types.
HostCommandLine ParseHostCommandLine(const QStringList& arguments, const QString& program, bool withReplay);
