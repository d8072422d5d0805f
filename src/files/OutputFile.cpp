#include "files/OutputFile.h"

#include "files/FileSystem.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace brevant {

namespace {

// Writes go to the system in pieces of this size, so memory stays small for any output.
constexpr qsizetype kBufferSize = qsizetype(64) * 1024;

} // namespace

OutputFile::OutputFile() = default;

OutputFile::~OutputFile()
{
    cancel();
}

bool OutputFile::open(const QString& path)
{
    m_error = {path, 0, QString()};
    if (path.isEmpty())
        return fail(QStringLiteral("cannot be created"), QStringLiteral("the name is empty"));
    if (file_system::hasRawBytes(path))
        return fail(QStringLiteral("cannot be created"), QStringLiteral("the name is not valid UTF-8"));
    const file_system::FileKind kind = file_system::kindOf(path);
    // Unbuffered, so that each write reports what reached the file: a buffered device can
    // take a short write on a full disk for success.
    const auto mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    m_replacing = kind == file_system::FileKind::Missing || kind == file_system::FileKind::Regular;
    if (m_replacing)
        m_device = std::make_unique<QSaveFile>(path);
    else
        m_device = std::make_unique<QFile>(path);
    if (!m_device->open(mode))
        return fail(QStringLiteral("cannot be created"), m_device->errorString());
    return true;
}

bool OutputFile::openStandardOutput()
{
    m_error = {};
#ifdef Q_OS_WIN
    // The table's own CR LF must reach the file as they are.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    auto file = std::make_unique<QFile>();
    if (!file->open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        return fail(QStringLiteral("cannot be written"), file->errorString());
    m_device = std::move(file);
    m_replacing = false;
    return true;
}

bool OutputFile::write(const QByteArray& bytes)
{
    if (!m_device || !m_systemReason.isEmpty())
        return false;
    m_buffer += bytes;
    return m_buffer.size() < kBufferSize || flush();
}

bool OutputFile::flush()
{
    qsizetype written = 0;
    while (written < m_buffer.size()) {
        const qint64 chunk = m_device->write(m_buffer.constData() + written, m_buffer.size() - written);
        if (chunk <= 0) {
            m_buffer.clear();
            return fail(QStringLiteral("cannot be written"), m_device->errorString());
        }
        written += chunk;
    }
    m_buffer.clear();
    return true;
}

bool OutputFile::commit()
{
    if (!m_device || !m_systemReason.isEmpty() || !flush())
        return false;
    if (m_replacing) {
        auto& file = static_cast<QSaveFile&>(*m_device);
        if (!file.commit())
            return fail(QStringLiteral("cannot be written"), file.errorString());
    } else if (!m_device->flush()) {
        return fail(QStringLiteral("cannot be written"), m_device->errorString());
    } else {
        m_device->close();
    }
    m_device.reset();
    return true;
}

void OutputFile::cancel()
{
    if (m_device && m_replacing)
        static_cast<QSaveFile&>(*m_device).cancelWriting();
    m_device.reset();
    m_buffer.clear();
}

bool OutputFile::fail(const QString& action, const QString& reason)
{
    m_systemReason = reason.isEmpty() ? QStringLiteral("unknown error") : reason;
    m_error.reason = action + QStringLiteral(": ") + m_systemReason;
    cancel();
    return false;
}

} // namespace brevant
