/*
 * Fills an empty store from four JSON files built into the program, then has the word sounds made.
 * The files are read first, and an error in one of them stops the run before anything is written.
 * The seed functions then share one SeedWriter inside one transaction, which turns the later
 * writes into no-ops after the first failure, so success is checked once at the end. The seeded_at
 * mark is the last row of that transaction, and isSeeded looks for it. Sounds follow after the
 * commit, and their absence does not undo the seeding.
 */
#include "Seeder.h"

#include "PasswordHasher.h"
#include "RankingSeed.h"
#include "SoundMaker.h"
#include "Store.h"
#include "runtime/core/Clock.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

// The seed files are compiled into the (static) library; make sure their resources are linked in.
static void initSeedResources() {
    // Qt's resource macro cannot be used inside a namespace, which is why this function stands
    // outside standin and Seeder::initResources calls it.
    Q_INIT_RESOURCE(standin_seed);
}

namespace standin {

namespace {

// Writes to `error` only on failure and never clears it, so the caller passes an empty text and
// tests it afterwards. A failed read returns an empty object.
QJsonObject readSeed(const QString& name, QString* error) {
    Seeder::initResources();
    QFile file(QStringLiteral(":/standin/seed/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("missing seed file ") + name;
        return {};
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    // Valid JSON is not enough: a file whose top level is an array is refused too, since the
    // callers look values up by name.
    if (!doc.isObject())
        *error = QStringLiteral("bad seed file %1: %2").arg(name, parse.errorString());
    return doc.object();
}

// A seed text; a missing one is "" (a null QString would be stored as SQL NULL).
QString str(const QJsonValue& value) {
    const QString text = value.toString();
    return text.isNull() ? QStringLiteral("") : text;
}

// Carries one success flag through all the seed functions. Once a statement fails, the later ones
// are skipped and the flag stays false, so the functions need not check each insert. It neither
// opens nor commits a transaction; that is left to Seeder::seed.
class SeedWriter {
public:
    explicit SeedWriter(Store& store) : m_store(store) {}
    bool ok() const { return m_ok; }
    void fail() { m_ok = false; }
    void exec(const QString& sql, const QVariantList& args) {
        if (m_ok)
            m_ok = m_store.exec(sql, args);
    }
    // The new row's id, or 0 once anything has failed.
    qint64 insert(const QString& sql, const QVariantList& args) {
        // After an earlier failure the id is left unset, which keeps the flag false and returns 0
        // without touching the store.
        const auto id = m_ok ? m_store.insert(sql, args) : std::nullopt;
        m_ok = id.has_value();
        return id.value_or(0);
    }

private:
    Store& m_store;
    bool m_ok = true;
};

// Writes the code groups, app versions, point policy and boards. Rows in the file are plain
// arrays, so the position of a cell decides its column, and moving a cell in the JSON changes what
// is stored.
void seedCodes(SeedWriter& out, const QJsonObject& service) {
    const QJsonObject codes = service.value(QStringLiteral("codes")).toObject();
    for (auto group = codes.begin(); group != codes.end(); ++group) {
        // The order starts again at 1 in each group and follows the rows' place in the file.
        int ord = 0;
        for (const QJsonValue& row : group.value().toArray()) {
            const QJsonArray cells = row.toArray();
            out.exec(QStringLiteral("INSERT INTO code_rows (grp, ord, code_nm, code_val, remark) VALUES (?, ?, ?, ?, ?)"),
                     {group.key(), ++ord, cells.at(0).toString(), cells.at(1).toString(), cells.at(2).toString()});
        }
    }
    const QJsonObject versions = service.value(QStringLiteral("versions")).toObject();
    for (auto it = versions.begin(); it != versions.end(); ++it)
        out.exec(QStringLiteral("INSERT INTO app_versions (code, version) VALUES (?, ?)"), {it.key(), it.value().toString()});
    for (const QJsonValue& row : service.value(QStringLiteral("points")).toArray()) {
        const QJsonArray cells = row.toArray();
        out.exec(QStringLiteral("INSERT INTO point_policy (idx, point, name) VALUES (?, ?, ?)"),
                 {cells.at(0).toInt(), cells.at(1).toInt(), cells.at(2).toString()});
    }
    for (const QJsonValue& row : service.value(QStringLiteral("boards")).toArray()) {
        const QJsonArray cells = row.toArray();
        out.exec(QStringLiteral("INSERT INTO boards (idx, name, anonymous_write) VALUES (?, ?, ?)"),
                 {cells.at(0).toInt(), cells.at(1).toString(), cells.at(2).toInt()});
    }
}

void seedShop(SeedWriter& out, const QJsonObject& service) {
    int ord = 0;
    for (const QJsonValue& row : service.value(QStringLiteral("emblemCates")).toArray()) {
        const QJsonArray cells = row.toArray();
        out.exec(QStringLiteral("INSERT INTO emblem_cates (idx, name, ord) VALUES (?, ?, ?)"),
                 {cells.at(0).toInt(), cells.at(1).toString(), ++ord});
    }
    // Items are numbered in one run across all categories, so an item's order is its place in the
    // whole list, not within its category.
    ord = 0;
    for (const QJsonValue& value : service.value(QStringLiteral("emblems")).toArray()) {
        const QJsonObject item = value.toObject();
        out.exec(QStringLiteral("INSERT INTO emblem_items (idx, cate_idx, name, ver, sex, coin, join_idx, depth, have_day,"
                                " supply_amt, img, img2, img3, ord) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {item[QStringLiteral("idx")].toInt(), item[QStringLiteral("cate")].toInt(), str(item[QStringLiteral("name")]),
                  str(item[QStringLiteral("ver")]), str(item[QStringLiteral("sex")]), item[QStringLiteral("coin")].toInt(),
                  str(item[QStringLiteral("join")]), item[QStringLiteral("depth")].toInt(), item[QStringLiteral("days")].toInt(),
                  item[QStringLiteral("supply")].toInt(), str(item[QStringLiteral("img")]),
                  str(item[QStringLiteral("img2")]), str(item[QStringLiteral("img3")]), ++ord});
    }
}

// Walks the tree from category through sub category, book and lesson down to word, writing each
// parent before its children. Order numbers restart at 1 under each parent; indexes come from the
// file, except for words, whose index is computed. The returned count also rises for words whose
// insert was skipped after a failure, so it holds only if the transaction commits. `sounds`
// collects a pair of sound name and English text for each word.
int seedLibrary(SeedWriter& out, const QJsonObject& library, QList<std::pair<QString, QString>>& sounds) {
    int words = 0;
    int cateOrd = 0;
    for (const QJsonValue& c : library.value(QStringLiteral("categories")).toArray()) {
        const QJsonObject cate = c.toObject();
        out.exec(QStringLiteral("INSERT INTO categories (idx, name, ord) VALUES (?, ?, ?)"),
                 {cate[QStringLiteral("idx")].toInt(), str(cate[QStringLiteral("name")]), ++cateOrd});
        int subOrd = 0;
        for (const QJsonValue& s : cate[QStringLiteral("subs")].toArray()) {
            const QJsonObject sub = s.toObject();
            out.exec(QStringLiteral("INSERT INTO sub_categories (idx, category_idx, name, ord) VALUES (?, ?, ?, ?)"),
                     {sub[QStringLiteral("idx")].toInt(), cate[QStringLiteral("idx")].toInt(), str(sub[QStringLiteral("name")]), ++subOrd});
            int bookOrd = 0;
            for (const QJsonValue& b : sub[QStringLiteral("books")].toArray()) {
                const QJsonObject book = b.toObject();
                out.exec(QStringLiteral("INSERT INTO books (idx, sub_category_idx, name, ord) VALUES (?, ?, ?, ?)"),
                         {book[QStringLiteral("idx")].toInt(), sub[QStringLiteral("idx")].toInt(), str(book[QStringLiteral("name")]), ++bookOrd});
                int lessonOrd = 0;
                for (const QJsonValue& l : book[QStringLiteral("lessons")].toArray()) {
                    const QJsonObject lesson = l.toObject();
                    const int lessonIdx = lesson[QStringLiteral("idx")].toInt();
                    out.exec(QStringLiteral("INSERT INTO lessons (idx, book_idx, name, ord) VALUES (?, ?, ?, ?)"),
                             {lessonIdx, book[QStringLiteral("idx")].toInt(), str(lesson[QStringLiteral("name")]), ++lessonOrd});
                    int wordOrd = 0;
                    for (const QJsonValue& w : lesson[QStringLiteral("words")].toArray()) {
                        const QJsonObject word = w.toObject();
                        // Word indexes follow their lesson: lesson 1001's words are 100101 ...
                        const int wordIdx = lessonIdx * 100 + ++wordOrd;
                        const QString sound = QString::number(wordIdx);
                        const QString example = str(word[QStringLiteral("example")]);
                        out.exec(QStringLiteral("INSERT INTO words (idx, lesson_idx, ord, eng, kor, diction, speech, comment, example,"
                                                " example_kor, example2, sound) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {wordIdx, lessonIdx, wordOrd, str(word[QStringLiteral("eng")]), str(word[QStringLiteral("kor")]),
                                  str(word[QStringLiteral("diction")]), str(word[QStringLiteral("speech")]),
                                  str(word[QStringLiteral("comment")]), example, str(word[QStringLiteral("exampleKor")]),
                                  Seeder::chunked(example), sound});
                        // Only noted here. The sounds are made after the commit, under the same
                        // name that the word's sound column holds.
                        sounds.append({sound, str(word[QStringLiteral("eng")])});
                        ++words;
                    }
                }
            }
        }
    }
    return words;
}

// Runs once for the service's members and once for the board's. Both runs take the shop items from
// `service`, because the length of an item's use is listed there and not with the member. Cards
// are written for word numbers computed from the lesson, without looking the words up.
void seedMembers(SeedWriter& out, const QJsonObject& service, const QJsonArray& members, const QDateTime& now, int iterations) {
    const QString today = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    QHash<int, int> itemDays;
    for (const QJsonValue& value : service.value(QStringLiteral("emblems")).toArray())
        itemDays.insert(value.toObject()[QStringLiteral("idx")].toInt(), value.toObject()[QStringLiteral("days")].toInt());
    for (const QJsonValue& value : members) {
        const QJsonObject m = value.toObject();
        const int idx = m[QStringLiteral("idx")].toInt();
        const QString login = str(m[QStringLiteral("login")]);
        // Both stay null for a member without a login, so login_id, salt and pw_hash are stored as
        // NULL and there is no password to compare with.
        QVariant salt;
        QVariant hash;
        if (!login.isEmpty()) {
            const QByteArray s = PasswordHasher::newSalt();
            salt = s;
            // The iteration count is stored in the same row as the salt, since the hash can be
            // computed again only with both.
            hash = PasswordHasher::hash(str(m[QStringLiteral("password")]), s, iterations);
        }
        out.exec(QStringLiteral("INSERT INTO members (idx, login_id, salt, pw_hash, pw_iterations, nick, name, email, birth, sex, hp,"
                                " point, coin, total_study_amt, is_out) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {idx, login.isEmpty() ? QVariant() : QVariant(login), salt, hash, iterations, str(m[QStringLiteral("nick")]),
                  str(m[QStringLiteral("name")]), str(m[QStringLiteral("email")]), str(m[QStringLiteral("birth")]),
                  m[QStringLiteral("sex")].toInt(1), str(m[QStringLiteral("hp")]), m[QStringLiteral("point")].toInt(),
                  m[QStringLiteral("coin")].toInt(), m[QStringLiteral("total")].toInt(), m[QStringLiteral("out")].toInt()});
        for (const QJsonValue& e : m[QStringLiteral("emblems")].toArray()) {
            const QJsonArray cells = e.toArray();
            // An item missing from the shop list counts as 9999 days, and from 9999 up the end day
            // is left empty. An item of 30 days seeded on the 1st of a month gets the 31st day
            // counted from there, that is, the 1st plus 30 days.
            const int days = itemDays.value(cells.at(0).toInt(), 9999);
            out.exec(QStringLiteral("INSERT INTO member_emblems (member_idx, item_idx, cate_idx, is_equip, until_day) VALUES (?, ?, ?, ?, ?)"),
                     {idx, cells.at(0).toInt(), cells.at(1).toInt(), cells.at(2).toInt(),
                      days >= 9999 ? QStringLiteral("") : now.date().addDays(days).toString(QStringLiteral("yyyy-MM-dd"))});
        }
        int seq = 0;
        for (const QJsonValue& l : m[QStringLiteral("lessons")].toArray())
            out.exec(QStringLiteral("INSERT INTO member_lessons (member_idx, lesson_idx, chosen_at, seq) VALUES (?, ?, ?, ?)"),
                     {idx, l.toInt(), today, ++seq});
        // A member well into a lesson: 12 words due in long-term deck L1 (studied two days ago), 8 in D8.
        if (const int lesson = m[QStringLiteral("progress")].toInt()) {
            // For lesson 1001, cards 100101 to 100112 go to L1 and 100113 to 100120 to D8. The
            // lesson needs at least 20 words, or some cards would point at words that do not
            // exist.
            for (int n = 1; n <= 20; ++n) {
                // Decides the deck, the deck before it, the time, the correct count, the combo and
                // the log together. They describe one history: the log of an L1 card ends with the
                // move from D8 to L1, so changing one of these values means changing the others.
                const bool isLong = n <= 12;
                const QString when = now.addDays(isLong ? -2 : -1).toString(QStringLiteral("yyyyMMddHHmmss"));
                out.exec(QStringLiteral("INSERT INTO member_cards (member_idx, word_idx, lesson_idx, deck, deck_pre, last_dt,"
                                        " correct_amt, wrong_amt, combo_info, sub_info, log) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {idx, lesson * 100 + n, lesson, isLong ? QStringLiteral("L1") : QStringLiteral("D8"),
                          isLong ? QStringLiteral("D8") : QStringLiteral("D4"), when, isLong ? 2 : 1, 0,
                          isLong ? QStringLiteral("2i0i0") : QStringLiteral("1i0i0"), QStringLiteral("100000"),
                          isLong ? QStringLiteral("NiknowiD8itiL1i") : QStringLiteral("NiknowiD4itiD8i")});
            }
        }
    }
    // Mastered words: the first n words of each listed lesson in deck M, mastered a week ago.
    for (const QJsonValue& value : members) {
        const QJsonObject m = value.toObject();
        const QString when = now.addDays(-7).toString(QStringLiteral("yyyyMMddHHmmss"));
        for (const QJsonValue& entry : m[QStringLiteral("mastered")].toArray()) {
            const int lesson = entry.toArray().at(0).toInt();
            // An entry is [lesson, count]: [1001, 3] gives cards 100101 to 100103, and a count of
            // 0 gives none. A lesson listed here should not also be the member's "progress"
            // lesson, as both loops would then write a card for the same member and word.
            for (int n = 1; n <= entry.toArray().at(1).toInt(); ++n)
                out.exec(QStringLiteral("INSERT INTO member_cards (member_idx, word_idx, lesson_idx, deck, deck_pre, last_dt,"
                                        " correct_amt, wrong_amt, combo_info, sub_info, log) VALUES (?, ?, ?, 'M', 'L3', ?, 6, 0,"
                                        " '6i0i0', '100000', 'NiknowiD8itiL1itiL2itiL3itiMi')"),
                         {m[QStringLiteral("idx")].toInt(), lesson * 100 + n, lesson, when});
        }
    }
}

void seedNotes(SeedWriter& out, const QJsonObject& service, const QDateTime& now) {
    // [owner, peer, memo, answerable] an unread received note; a fifth cell "S" makes it one the owner
    // sent, a sixth 1 marks it read.
    for (const QJsonValue& value : service.value(QStringLiteral("notes")).toArray()) {
        // Cells past the end of the array read as an empty text or 0, so a note of four cells
        // becomes a received and unread one.
        const QJsonArray cells = value.toArray();
        const QString box = cells.at(4).toString() == QStringLiteral("S") ? QStringLiteral("S") : QStringLiteral("R");
        out.exec(QStringLiteral("INSERT INTO notes (owner_idx, trans_type, peer_idx, memo, is_answer, is_read, reg_dt)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {cells.at(0).toInt(), box, cells.at(1).toInt(), cells.at(2).toString(), cells.at(3).toInt(),
                  cells.at(5).toInt(), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    }
}

// The community board: posts dated hours before now, each with its view count, the members' likes
// (never the writer's own) and comments; and who follows whom.
void seedBoard(SeedWriter& out, const QJsonObject& board, const QDateTime& now) {
    // Hours may be fractions: 1.5 becomes 5400 seconds before now. A missing value counts as 0 and
    // gives now itself.
    const auto stamp = [&now](double hours) {
        return now.addSecs(-qint64(hours * 3600)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    QJsonArray posts = board.value(QStringLiteral("posts")).toArray();
    // Oldest first, so the newest post gets the highest index.
    for (qsizetype i = posts.size() - 1; i >= 0 && out.ok(); --i) {
        const QJsonObject post = posts.at(i).toObject();
        const int writer = post[QStringLiteral("by")].toInt();
        // Uses insert() rather than exec(), because the likes and comments below need the new
        // post's index.
        const qint64 postIdx = out.insert(
            QStringLiteral("INSERT INTO board_posts (board_idx, member_idx, content, reg_dt, view_cnt) VALUES (2, ?, ?, ?, ?)"),
            {writer, str(post[QStringLiteral("text")]), stamp(post[QStringLiteral("hours")].toDouble()),
             post[QStringLiteral("views")].toInt()});
        // An index of 0 means the insert failed. Leaving here also skips the follows, which is
        // harmless as the writer would refuse them anyway.
        if (!postIdx)
            return;
        for (const QJsonValue& liker : post[QStringLiteral("likes")].toArray()) {
            // A like is dated at half the post's age, so it falls after the post and before now: a
            // post 10 hours old is liked 5 hours ago.
            if (liker.toInt() != writer)
                out.exec(QStringLiteral("INSERT INTO board_refers (post_idx, member_idx, refer_type, reg_dt) VALUES (?, ?, 1, ?)"),
                         {postIdx, liker.toInt(), stamp(post[QStringLiteral("hours")].toDouble() / 2)});
        }
        for (const QJsonValue& value : post[QStringLiteral("comments")].toArray()) {
            const QJsonObject comment = value.toObject();
            // A comment is a board_posts row with its post's index as parent. Its hours are its
            // own, counted from now and not from the post, so they must be fewer than the post's
            // for the comment to come later.
            out.exec(QStringLiteral("INSERT INTO board_posts (board_idx, member_idx, parent_idx, content, reg_dt) VALUES (2, ?, ?, ?, ?)"),
                     {comment[QStringLiteral("by")].toInt(), postIdx, str(comment[QStringLiteral("text")]),
                      stamp(comment[QStringLiteral("hours")].toDouble())});
        }
    }
    // An entry is [member, [followed members]], stored as one comma-separated text such as
    // "1002,1003". This updates existing rows, so the members must be written before; for an
    // unknown member nothing changes and no error arises.
    for (const QJsonValue& value : board.value(QStringLiteral("follows")).toArray()) {
        const QJsonArray cells = value.toArray();
        QStringList followed;
        for (const QJsonValue& id : cells.at(1).toArray())
            followed << QString::number(id.toInt());
        out.exec(QStringLiteral("UPDATE members SET interest = ? WHERE idx = ?"), {followed.join(QLatin1Char(',')), cells.at(0).toInt()});
    }
}

// The service's notices (board 1): [title, content as the service's HTML, hours before now], newest
// first, written oldest first so the newest gets the highest index; by the service's account (1000).
void seedNotices(SeedWriter& out, const QJsonObject& service, const QDateTime& now) {
    const QJsonArray notices = service.value(QStringLiteral("notices")).toArray();
    // The counter is signed, so an empty list starts at -1 and the loop does not run.
    for (qsizetype i = notices.size() - 1; i >= 0; --i) {
        const QJsonArray cells = notices.at(i).toArray();
        out.exec(QStringLiteral("INSERT INTO board_posts (board_idx, member_idx, title, content, reg_dt) VALUES (1, 1000, ?, ?, ?)"),
                 {str(cells.at(0)), str(cells.at(1)),
                  now.addSecs(-qint64(cells.at(2).toDouble() * 3600)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    }
}

// Earlier card error reports (board 4): the report as the app sends it ("word index|text") and the
// service's answer as its title, empty while unanswered; dated hours before now, written oldest first.
void seedReports(SeedWriter& out, const QJsonObject& board, const QDateTime& now) {
    const QJsonArray reports = board.value(QStringLiteral("reports")).toArray();
    for (qsizetype i = reports.size() - 1; i >= 0; --i) {
        const QJsonObject report = reports.at(i).toObject();
        // A report on word 100101 is stored as "100101|" followed by its text, with the number
        // taken from the computed word indexes of seedLibrary.
        out.exec(QStringLiteral("INSERT INTO board_posts (board_idx, member_idx, title, content, reg_dt) VALUES (4, ?, ?, ?, ?)"),
                 {report[QStringLiteral("by")].toInt(), str(report[QStringLiteral("answer")]),
                  QString::number(report[QStringLiteral("word")].toInt()) + QLatin1Char('|') + str(report[QStringLiteral("text")]),
                  now.addSecs(-qint64(report[QStringLiteral("hours")].toDouble() * 3600)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    }
}

// Coin history rows: [member, days before the seeding, coins earned (> 0) or spent (< 0), memo].
void seedCoinHistory(SeedWriter& out, const QJsonObject& service, const QDateTime& now) {
    for (const QJsonValue& value : service.value(QStringLiteral("coinHistory")).toArray()) {
        const QJsonArray cells = value.toArray();
        const int amount = cells.at(2).toInt();
        // The amount is stored twice, as a text with its sign and as a number: 50 gives "+50" and
        // 50, while -30 gives "-30" and -30. Only the plus needs adding, since a negative number
        // already prints its sign.
        out.exec(QStringLiteral("INSERT INTO coin_his (member_idx, reg_dt, use_nm, his_nm, amount) VALUES (?, ?, ?, ?, ?)"),
                 {cells.at(0).toInt(), now.addDays(-cells.at(1).toInt()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                  amount > 0 ? QStringLiteral("+%1").arg(amount) : QString::number(amount), str(cells.at(3)), amount});
    }
}

} // namespace

void Seeder::initResources() {
    initSeedResources();
}

QString Seeder::chunked(const QString& example) {
    const QStringList words = example.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList chunks;
    for (qsizetype i = 0; i < words.size(); i += 2)
        chunks << words.mid(i, 2).join(QLatin1Char(' '));
    return chunks.join(QStringLiteral(" / "));
}

// The mark is committed together with the seed rows, so finding it means that the whole seeding
// went through. A failed query gives false, just like a missing mark.
bool Seeder::isSeeded(Store& store) {
    const auto row = store.selectOne(QStringLiteral("SELECT value FROM meta WHERE key = 'seeded_at'"));
    return row && !row->isEmpty();
}

Seeder::Result Seeder::seed(Store& store, const QString& soundDir, bool makeSounds, int passwordIterations) {
    Result result;
    QString error;
    // Each later read waits for an empty error, so the note names the first file that failed and
    // is not overwritten by the next.
    const QJsonObject service = readSeed(QStringLiteral("service.json"), &error);
    const QJsonObject library = error.isEmpty() ? readSeed(QStringLiteral("library.json"), &error) : QJsonObject();
    const QJsonObject ranking = error.isEmpty() ? readSeed(QStringLiteral("ranking.json"), &error) : QJsonObject();
    const QJsonObject board = error.isEmpty() ? readSeed(QStringLiteral("board.json"), &error) : QJsonObject();
    if (!error.isEmpty()) {
        result.note = error;
        return result;
    }
    // Read once and handed to all the functions, so that every relative date counts from the same
    // moment even if seeding runs past midnight.
    const QDateTime now = rt::Clock::instance().currentDateTime();
    QList<std::pair<QString, QString>> sounds;
    {
        // The block ends the transaction before the sounds are made, so that slow work does not
        // hold it open.
        Store::Transaction tx(store);
        SeedWriter out(store);
        seedCodes(out, service);
        seedShop(out, service);
        result.words = seedLibrary(out, library, sounds);
        // Both member lists go in before the board, whose follows update member rows, and before
        // the ranking, which adds study days to members written here.
        seedMembers(out, service, service.value(QStringLiteral("members")).toArray(), now, passwordIterations);
        seedMembers(out, service, board.value(QStringLiteral("members")).toArray(), now, passwordIterations);
        seedNotes(out, service, now);
        seedBoard(out, board, now);
        seedNotices(out, service, now);
        seedReports(out, board, now);
        seedCoinHistory(out, service, now);
        // RankingSeed writes to the store directly and not through the writer, so it must be
        // skipped by hand after a failure and its own failure passed on with fail().
        if (out.ok() && !RankingSeed::write(store, ranking, now))
            out.fail();
        out.exec(QStringLiteral("INSERT INTO meta (key, value) VALUES ('seeded_at', ?)"),
                 {now.toString(Qt::ISODate)});
        // The flag covers every statement above, and the commit can still fail by itself. In
        // either case the result returns without `ok` being set.
        if (!out.ok() || !tx.commit()) {
            result.note = QStringLiteral("the seed could not be written");
            return result;
        }
    }
    // Set before the sounds: from here on the seeding has succeeded, and the note only tells what
    // became of them.
    result.ok = true;
    if (!makeSounds) {
        result.note = QStringLiteral("word sounds skipped");
        return result;
    }
    SoundMaker maker(soundDir);
    if (!maker.canSpeak()) {
        result.note = QStringLiteral("espeak-ng is not installed: no word sounds (the sound lookup reports none)");
        return result;
    }
    result.sounds = maker.make(sounds);
    result.note = QStringLiteral("%1 word sounds made as %2").arg(result.sounds).arg(maker.format());
    return result;
}

} // namespace standin
