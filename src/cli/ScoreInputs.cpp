#include "cli/ScoreInputs.h"

#include "files/FileSystem.h"

#include <QFile>

#include <algorithm>

namespace brevant {

namespace {

// No path is longer than this (Windows allows 32,767 characters); a longer line is not a path,
// and reading stops there so that a list with no line ends cannot fill the memory.
constexpr qint64 kMaxListLine = qint64(64) * 1024;

const QString kStandardInput = QStringLiteral("-");
constexpr int kStandardInputDescriptor = 0;

class InputWalk {
public:
    InputWalk(const std::function<bool(const QString&)>& visit,
              const std::function<void(const FileError&)>& fail)
        : m_visit(visit), m_fail(fail)
    {
    }

    bool path(const QString& path)
    {
        if (file_system::kindOf(path) != file_system::FileKind::Folder)
            return m_visit(path);
        FileError error;
        const auto files = file_system::textFilesIn(path, &error);
        if (!files) {
            m_fail(error);
            return true;
        }
        return std::ranges::all_of(
            *files, [&](const QString& name) { return m_visit(file_system::pathIn(path, name)); });
    }

    bool list(const QString& name)
    {
        const QString shown = name == kStandardInput ? QStringLiteral("(standard input)") : name;
        QFile list;
        bool opened = false;
        if (name == kStandardInput) {
            // By its descriptor: read through the C library's stream, a line would end at a NUL.
            opened = list.open(kStandardInputDescriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
        } else if (!file_system::hasRawBytes(name)) {
            list.setFileName(name);
            opened = list.open(QIODevice::ReadOnly);
        }
        if (!opened) {
            const QString reason = file_system::hasRawBytes(name)
                                       ? QStringLiteral("the name is not valid UTF-8")
                                       : list.errorString();
            m_fail({shown, 0, QStringLiteral("cannot be opened: %1").arg(reason)});
            return true;
        }
        qint64 number = 0;
        // One buffer for every line: readLine(data, n) gives at most n - 1 bytes, one more than
        // a path may take. A line that is longer, or holds a NUL byte, which no path can, is
        // no list of paths (a binary file, a device without end): the run ends there.
        QByteArray buffer(kMaxListLine + 2, Qt::Uninitialized);
        for (;;) {
            const qint64 length = list.readLine(buffer.data(), buffer.size());
            if (length <= 0)
                break;
            ++number;
            const bool ended = buffer[length - 1] == '\n';
            qsizetype size = ended ? length - 1 : length;
            if (size > 0 && buffer[size - 1] == '\r')
                --size;
            const QByteArray line = QByteArray::fromRawData(buffer.constData(), size);
            if (size > kMaxListLine) {
                m_fail({shown, number, QStringLiteral("is too long to name a file")});
                return false;
            }
            if (line.contains('\0')) {
                m_fail({shown, number, QStringLiteral("holds a NUL byte, which no file name can")});
                return false;
            }
            if (size > 0 && !path(file_system::fromLocalBytes(line)))
                return false;
        }
        if (list.error() != QFileDevice::NoError)
            m_fail({shown, 0, QStringLiteral("cannot be read: %1").arg(list.errorString())});
        return true;
    }

private:
    const std::function<bool(const QString&)>& m_visit;
    const std::function<void(const FileError&)>& m_fail;
};

} // namespace

bool forEachInput(const std::vector<InputSource>& sources, const std::function<bool(const QString&)>& visit,
                  const std::function<void(const FileError&)>& fail)
{
    InputWalk walk(visit, fail);
    for (const InputSource& source : sources) {
        const bool goOn =
            source.kind == InputSource::Kind::List ? walk.list(source.value) : walk.path(source.value);
        if (!goOn)
            return false;
    }
    return true;
}

} // namespace brevant
