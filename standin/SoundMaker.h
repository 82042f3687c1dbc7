#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace standin {

// Makes the word sounds at seed time: espeak-ng speaks each word into a WAV file and sox turns it
// into MP3 when it can write MP3 (Debian's libsox-fmt-mp3), else into Ogg Vorbis (both are served with their own
// content type under the ".mp3" address the app asks for; Qt Multimedia reads either by content).
// Without espeak-ng no sound is made and the sound lookup reports none.
class SoundMaker {
public:
    explicit SoundMaker(QString soundDir);

    bool canSpeak() const { return !m_espeak.isEmpty(); }
    // "mp3", "ogg" or "wav": what the made files are.
    QString format() const { return m_format; }
    // Speaks every (name, text) pair into <soundDir>/<name>.<format>; returns how many were made.
    int make(const QList<std::pair<QString, QString>>& words);

private:
    QString m_dir;
    QString m_espeak;
    QString m_sox;
    QString m_format = QStringLiteral("wav");
};

} // namespace standin
