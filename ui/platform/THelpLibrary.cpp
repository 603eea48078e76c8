#include "platform/THelpLibrary.h"

#include <QDir>
#include <QFile>

namespace varlo {

const THelpLibrary& THelpLibrary::Embedded() {
    static const THelpLibrary library;
    return library;
}

THelpLibrary::THelpLibrary() {
    QDir dir(QStringLiteral(":/help"));
    for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        int context = name == QLatin1String("contents.html") ? 0 : HelpLinkTopic(name.toStdString());
        if (context == 0 && name != QLatin1String("contents.html")) continue;
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        QByteArray bytes = file.readAll();
        std::string_view html(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        topics_[context] = ParseHelpTopic(html);
        if (context == 0) contents_ = ParseHelpContents(html);
        else index_.Add(context, topics_[context]);
    }
}

const HelpTopic* THelpLibrary::Topic(int context) const {
    auto it = topics_.find(context);
    return it == topics_.end() ? nullptr : &it->second;
}

QString THelpLibrary::Title(int context) const {
    const HelpTopic* topic = Topic(context);
    return topic ? QString::fromLatin1(topic->title.c_str()) : QString();
}

QString THelpLibrary::ResourcePath(int context) {
    return QStringLiteral(":/help/") + QString::fromStdString(HelpTopicFile(context));
}

std::vector<int> THelpLibrary::Contexts() const {
    std::vector<int> contexts;
    for (const auto& [context, topic] : topics_)
        if (context != 0) contexts.push_back(context);
    return contexts;
}

} // namespace varlo
