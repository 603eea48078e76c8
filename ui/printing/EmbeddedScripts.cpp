/*
 * Supplies the print code with a script source that reads a compiled script from the Qt resources
 * by name and returns its bytes, or nullopt.
 */
#include "printing/EmbeddedScripts.h"

#include <QFile>

namespace varlo {

ScriptSourceFn EmbeddedScripts() {
    return [](std::string_view name) -> std::optional<std::vector<std::uint8_t>> {
        QFile file(":/scripts/" + QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + ".bin");
        // An empty name gives nullopt, as does any resource that does not open.
        if (name.empty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
        QByteArray bytes = file.readAll();
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    };
}

} // namespace varlo
