#include "HostOptions.h"

#include <QCommandLineParser>
#include <QFile>
#include <vector>

HostCommandLine ParseHostCommandLine(const QStringList& arguments, const QString& program, bool withReplay) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Capital gains tax return for the income year 1 July 2004 to 30 June 2005.\n"
                       "Without FILE, or with --ask-key, the start window asks for the return and its\n"
                       "tax file number; with --key the capital gains module starts on FILE at once."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Print this usage and exit."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Print the version and exit."));
    const QCommandLineOption askKey(
        QStringLiteral("ask-key"),
        QStringLiteral("Open FILE through the start window, which asks its tax file number."));
    const QCommandLineOption key(
        QStringLiteral("key"),
        QStringLiteral(
            "The return's key string (its digits key the file); starts the module on FILE at once."),
        QStringLiteral("KEY"));
    const QCommandLineOption position(
        QStringLiteral("position"),
        QStringLiteral("The screen the interview starts at (default 2004, the first)."), QStringLiteral("N"));
    const QCommandLineOption args(QStringLiteral("args"),
                                  QStringLiteral("The command line the module sees: /V for the accessibility "
                                                 "mode, SUPPORTZ for the support mode."),
                                  QStringLiteral("ARGS"));
    const QCommandLineOption lib(
        QStringLiteral("lib"),
        QStringLiteral("Load the module from PATH instead of the package's private library folder."),
        QStringLiteral("PATH"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral(
            "Save the module's window (or the start window) as first shown to PNG, then end the run."),
        QStringLiteral("PNG"));
    const QCommandLineOption replay(
        QStringLiteral("replay"),
        QStringLiteral("Play a scripted interview on the real windows, then shut the module down."),
        QStringLiteral("SCRIPT"));
    parser.addOption(help);
    parser.addOption(version);
    for (const auto* o : {&askKey, &key, &position, &args, &lib, &screenshot})
        parser.addOption(*o);
    if (withReplay) parser.addOption(replay);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The return file (NAME.TAX)."),
                                 QStringLiteral("[FILE]"));

    // The parser names the program by its path; a person types the program's name.
    auto helpText = [&] {
        QString text = parser.helpText();
        int end = text.indexOf(QLatin1Char('\n'));
        int options = text.indexOf(QStringLiteral(" [options]"));
        if (text.startsWith(QStringLiteral("Usage: ")) && options > 0 && options < end)
            text.replace(7, options - 7, program);
        return text;
    };
    HostCommandLine out;
    auto usage = [&](const QString& why) {
        out.outcome = HostCommandLine::Outcome::Usage;
        QString text = helpText();
        out.text = program + QStringLiteral(": ") + why + QLatin1Char('\n') +
                   text.left(text.indexOf(QLatin1Char('\n')) + 1) +
                   QStringLiteral("Try '%1 --help' for the options.\n").arg(program);
        return out;
    };
    if (!parser.parse(arguments)) return usage(parser.errorText());
    if (parser.isSet(help)) {
        out.outcome = HostCommandLine::Outcome::Help;
        out.text = helpText();
        return out;
    }
    if (parser.isSet(version)) {
        out.outcome = HostCommandLine::Outcome::Version;
        out.text = program + QStringLiteral(" " VARLO_VERSION "\n");
        return out;
    }
    HostOptions& o = out.options;
    // Each option once: a second value would silently win over the first.
    std::vector<const QCommandLineOption*> valued = {&key, &position, &args, &lib, &screenshot};
    if (withReplay) valued.push_back(&replay);
    for (const auto* one : valued)
        if (parser.values(one->names().first()).size() > 1)
            return usage(QStringLiteral("--%1 is given twice").arg(one->names().first()));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return usage(QStringLiteral("one return at a time, not %1").arg(files.join(QLatin1Char(' '))));
    if (!files.isEmpty()) o.file = files.first();
    if (parser.isSet(key)) o.key = QFile::encodeName(parser.value(key)).toStdString();
    if (parser.isSet(position)) {
        bool ok = false;
        int n = parser.value(position).toInt(&ok);
        if (!ok)
            return usage(
                QStringLiteral("--position takes a screen number, not \"%1\"").arg(parser.value(position)));
        o.position = n;
    }
    o.args = parser.value(args);
    o.library = parser.value(lib);
    o.screenshot = parser.value(screenshot);
    if (withReplay) o.replay = parser.value(replay);
    o.askKey = parser.isSet(askKey);
    // Without a return the start window asks for one and its key; a key or a script needs a return.
    if ((o.file.isEmpty() || o.askKey) && (o.key || !o.replay.isEmpty()))
        return usage(
            o.file.isEmpty()
                ? QString::fromLatin1(o.key ? "--key needs a return FILE" : "--replay needs a return FILE")
                : QStringLiteral("--ask-key asks the key itself; it takes no --key or --replay"));
    out.outcome = HostCommandLine::Outcome::Run;
    return out;
}
