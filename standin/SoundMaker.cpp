/*
 * Speaks words with espeak-ng into temporary WAV files and has sox convert them when it can write
 * MP3 or Ogg Vorbis. The constructor finds both programs and settles the format once; make() then
 * works in batches, finishing the speaking of a batch before its converting starts. Both steps go
 * through runAll(), whose results line up by index with the batch, so one failed word is left out
 * without stopping the others.
 */
#include "SoundMaker.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <memory>
#include <vector>

namespace standin {

namespace {

constexpr int BATCH = 8;              // processes run side by side
constexpr int PROCESS_TIMEOUT_MS = 20000;

// Runs the commands side by side and waits for all; gives which of them ended well.
std::vector<bool> runAll(const QString& program, const QList<QStringList>& argumentLists) {
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList& arguments : argumentLists) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(program, arguments);
        processes.push_back(std::move(process));
    }
    std::vector<bool> ok;
    for (auto& process : processes) {
        // The limit holds for each wait in turn, not for the batch: eight hanging processes can
        // take 8 x 20 s = 160 s. A program that could not start also gives false here.
        const bool done = process->waitForFinished(PROCESS_TIMEOUT_MS);
        if (!done)
            process->kill();
        // One entry is added per command, failed or not, because make() looks results up by
        // position. The exit code means something only after a normal exit, so that is tested
        // first.
        ok.push_back(done && process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0);
    }
    return ok;
}

} // namespace

SoundMaker::SoundMaker(QString soundDir)
    : m_dir(std::move(soundDir)), m_espeak(QStandardPaths::findExecutable(QStringLiteral("espeak-ng"))),
      m_sox(QStandardPaths::findExecutable(QStringLiteral("sox"))) {
    // Without sox the format stays "wav", and make() then only renames what espeak-ng wrote.
    if (m_sox.isEmpty())
        return;
    QProcess help;
    help.start(m_sox, {QStringLiteral("-h")});
    help.waitForFinished(PROCESS_TIMEOUT_MS);
    // Both output streams are joined, so the list is found whichever one the help text goes to.
    const QString formats = QString::fromLocal8Bit(help.readAllStandardOutput() + help.readAllStandardError());
    const qsizetype line = formats.indexOf(QStringLiteral("AUDIO FILE FORMATS:"));
    // Splitting into whole words keeps "mp3" from matching inside a longer name; without the line
    // the list is empty and "wav" stays.
    const QStringList names = line < 0 ? QStringList() : formats.mid(line).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '));
    if (names.contains(QStringLiteral("mp3")))
        m_format = QStringLiteral("mp3");
    else if (names.contains(QStringLiteral("vorbis")) || names.contains(QStringLiteral("ogg")))
        m_format = QStringLiteral("ogg");
}

int SoundMaker::make(const QList<std::pair<QString, QString>>& words) {
    if (!canSpeak() || !QDir().mkpath(m_dir))
        return 0;
    const QDir dir(m_dir);
    int made = 0;
    for (qsizetype start = 0; start < words.size(); start += BATCH) {
        // With 20 words the starts are 0, 8 and 16, and the last batch holds the remaining 4.
        const auto batch = words.mid(start, BATCH);
        QList<QStringList> speak;
        // The "--" ends the options, so a text that begins with "-" is still spoken.
        for (const auto& [name, text] : batch)
            speak.append({QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-s"), QStringLiteral("140"),
                          QStringLiteral("-w"), dir.filePath(name + QStringLiteral(".tmp.wav")), QStringLiteral("--"), text});
        const std::vector<bool> spoken = runAll(m_espeak, speak);
        if (m_format == QStringLiteral("wav")) {
            for (qsizetype i = 0; i < batch.size(); ++i) {
                const QString wav = dir.filePath(batch[i].first + QStringLiteral(".tmp.wav"));
                if (spoken[static_cast<size_t>(i)] && QFile::rename(wav, dir.filePath(batch[i].first + QStringLiteral(".wav"))))
                    ++made;
                QFile::remove(wav);
            }
            continue;
        }
        QList<QStringList> convert;
        // Words that were not spoken get a command too; skipping them would shift the indexes of
        // the converted results.
        for (const auto& [name, text] : batch)
            convert.append({dir.filePath(name + QStringLiteral(".tmp.wav")), dir.filePath(name + QLatin1Char('.') + m_format)});
        const std::vector<bool> converted = runAll(m_sox, convert);
        for (qsizetype i = 0; i < batch.size(); ++i) {
            const auto at = static_cast<size_t>(i);
            if (spoken[at] && converted[at])
                ++made;
            else
                QFile::remove(dir.filePath(batch[i].first + QLatin1Char('.') + m_format));
            // The temporary WAV goes only now, since sox reads it until runAll() has returned.
            QFile::remove(dir.filePath(batch[i].first + QStringLiteral(".tmp.wav")));
        }
    }
    return made;
}

} // namespace standin
