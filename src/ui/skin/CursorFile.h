// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>

// A pointer image read from a Windows cursor file (.CUR): the image and the
// hotspot that the file's directory entry names.
class CursorFile
{
public:
    // Larger files are not cursors; they are refused unread.
    static constexpr qint64 MaxFileSize = 1 << 20;

    // Nothing when the file is missing, unreadable or not a well-formed cursor.
    static std::optional<CursorFile> load(const QString& path);
    static std::optional<CursorFile> fromBytes(const QByteArray& bytes);

    const QImage& image() const { return m_image; }
    QPoint hotspot() const { return m_hotspot; }
    QCursor cursor() const;

private:
    CursorFile(QImage image, QPoint hotspot);

    QImage m_image;
    QPoint m_hotspot;
};
