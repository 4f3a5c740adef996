#include "appglobals.h"
#include "chanrecord.h"
#include "fakesqldatabase.h"
#include "historyconfig.h"
#include "historyexport.h"
#include "historyqueue.h"
#include "historyrecorder.h"
#include "historyschema.h"
#include "historystore.h"
#include "historywindow.h"
#include "layout.h"
#include "linkfixture.h"
#include "pgcluster.h"
#include "qtsqldatabase.h"
#include "radiocommands.h"
#include "recordevent.h"
#include "sha256.h"

#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

// The radio history against SQLite in a temporary folder and against a PostgreSQL server the
// test starts itself: the same cases on both.
class TestHistory : public QObject
{
    Q_OBJECT

    QtSqlConnector m_qt;
    QTemporaryDir m_dir;
    PgCluster m_pg;
    QString m_pgWhy;
    int m_files = 0;

    // A new, empty database of the row's kind.
    SqlConnection fresh(bool postgres = QString(QTest::currentDataTag()).startsWith("postgres"))
    {
        if (!postgres) {
            SqlConnection c;
            c.file = m_dir.filePath(QString("h%1.sqlite").arg(++m_files)).toStdString();
            return c;
        }
        std::string why;
        auto db = m_qt.open(m_pg.connection(), why);
        if (!db || !db->exec("SET client_min_messages = warning") ||
            !db->exec("DROP SCHEMA public CASCADE") || !db->exec("CREATE SCHEMA public"))
            qFatal("cannot reset the test database: %s",
                   db ? db->lastError().c_str() : why.c_str());
        return m_pg.connection();
    }
    std::unique_ptr<SqlDatabase> open(const SqlConnection &c)
    {
        std::string why;
        auto db = m_qt.open(c, why);
        if (!db || !UpgradeSchema(*db, why))
            qFatal("cannot open the history: %s", why.c_str());
        return db;
    }
    // The backends to run, PostgreSQL only where its server started; rows are tagged by them.
    QStringList backends() const
    {
        return m_pgWhy.isEmpty() ? QStringList{"sqlite", "postgres"} : QStringList{"sqlite"};
    }
    static RadioEvent event(const std::string &key, const std::string &serial, std::uint8_t fill)
    {
        RadioEvent e;
        e.key = key;
        e.serial = serial;
        e.at = "2026-03-0" + key.substr(key.size() - 1) + " 10:00:00";
        e.kind = "Read All";
        e.outcome = "OK";
        if (fill)
            e.image.assign(UsedPages * PageSize, fill);
        return e;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_pgWhy = m_pg.start();
        if (!m_pgWhy.isEmpty())
            qWarning("PostgreSQL not tested: %s", qPrintable(m_pgWhy));
    }

    void sha256()
    {
        for (const auto &[text, hex] :
             {std::pair{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
              {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", // two blocks
               "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"}})
            QCOMPARE(Sha256Hex(std::vector<std::uint8_t>(text, text + std::strlen(text))),
                     std::string(hex));
    }

    void connection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parsed"); // dialect|file-or-host|port|db|user|password
        const char *rows[][3] = {{"default", "", "sqlite|/data/Radio History.sqlite"},
                                 {"file", " /srv/h.sqlite ", "sqlite|/srv/h.sqlite"},
                                 {"url", "postgresql://bench:p%40ss@db.shop:5433/radios",
                                  "pg|db.shop|5433|radios|bench|p@ss"},
                                 {"keywords",
                                  "host=/run/pg dbname=radios user=bench password='a b'",
                                  "pg|/run/pg|5432|radios|bench|a b"},
                                 {"no database", "postgres://db.shop", ""},
                                 {"bad port", "host=db port=99999 dbname=x", ""},
                                 {"unknown key", "host=db dbname=x sslmod=1", ""}};
        for (const auto &[name, text, parsed] : rows)
            QTest::newRow(name) << QString(text) << QString(parsed);
    }
    void connection()
    {
        QFETCH(QString, text);
        QFETCH(QString, parsed);
        std::string why;
        const auto c = ParseHistoryConnection(text.toStdString(), "/data", why);
        QString got;
        if (c && c->dialect == SqlDialect::Sqlite)
            got = "sqlite|" + QString::fromStdString(c->file);
        else if (c)
            got = QString("pg|%1|%2|%3|%4|%5")
                      .arg(QString::fromStdString(c->host))
                      .arg(c->port)
                      .arg(QString::fromStdString(c->database), QString::fromStdString(c->user),
                           QString::fromStdString(c->password));
        QCOMPARE(got, parsed);
        QCOMPARE(why.empty(), c.has_value());
    }

    void queueFile()
    {
        std::deque<RadioEvent> events{event("k1", "1234567", 7), event("k2", "unknown", 0)};
        events[1].report = {'%', 'P', 'D', 'F'};
        const std::vector<std::uint8_t> bytes = QueueBytes(events);
        const auto back = QueueFromBytes(bytes);
        QVERIFY(back && back->size() == 2 && (*back)[1].serial == "unknown");
        QVERIFY((*back)[0].image == events[0].image && (*back)[1].report == events[1].report);
        // A file cut short by a kill is no queue at all.
        QVERIFY(!QueueFromBytes({bytes.begin(), bytes.end() - 1}));
    }

    // Each radio command against the virtual radio becomes one event with the image the
    // editor holds afterwards and the radio's serial number, even where the command did not
    // read the radio's global page. The backends' own cases show the events reach either.
    void commandEvents_data()
    {
        QTest::addColumn<int>("command"); // RadioCommand, or -1 for Verify
        QTest::addColumn<QString>("kind");
        const std::pair<int, const char *> rows[] = {
            {int(RadioCommand::ReadAll), "Read All"},
            {int(RadioCommand::ReadGlobals), "Read Globals"},
            {int(RadioCommand::ReadGroup), "Read Group 3"},
            {int(RadioCommand::WriteAll), "Write All"},
            {int(RadioCommand::WriteGlobals), "Write Globals"},
            {int(RadioCommand::WriteGroup), "Write Group 3"},
            {-1, "Verify"}};
        for (const auto &[command, kind] : rows)
            QTest::newRow(kind) << command << QString(kind);
        QTest::newRow("history switched off") << int(RadioCommand::ReadAll) << QString();
    }
    void commandEvents()
    {
        QFETCH(int, command);
        QFETCH(QString, kind);
        const SqlConnection where = fresh();
        LinkFixture f;
        f.reset();
        f.fillPattern();
        for (int i = 0; i < Layout::GlbSerialNumberLength; ++i)
            f.radio->eeprom[Layout::GlbSerialNumber + i] = static_cast<std::uint8_t>(i + 1);
        MemoryFileSystem files;
        platform().files = &files;
        platform().programFolder = "/data";
        ResetAppGlobals();
        MemMap.clear();
        g_iCurGroup = 2;
        HistoryRecorder recorder(m_qt, where, &files, "/data/queue");
        InstallHistory(&recorder, "bench-1");
        g_bKeepHistory = !kind.isEmpty();
        const bool ok = command < 0 ? VerifyRadioCommand()
                                    : RunRadioCommand(static_cast<RadioCommand>(command));
        InstallHistory(nullptr, {});
        QVERIFY(command < 0 || ok);
        QCOMPARE(recorder.flush(), std::size_t(0));

        const auto db = open(where);
        HistoryStore store(*db);
        const auto events = store.timeline("1234567");
        QVERIFY(events);
        QCOMPARE(events->size(), std::size_t(kind.isEmpty() ? 0 : 1));
        if (kind.isEmpty())
            return;
        const RadioEvent &e = events->front();
        QCOMPARE(QString::fromStdString(e.kind), kind);
        QCOMPARE(e.outcome, std::string(command < 0 ? "Differs" : "OK"));
        QCOMPARE(e.bench, std::string("bench-1"));
        QCOMPARE(e.port, std::string(LinkFixture::Device));
        // Reads and writes keep what the editor holds now; a verify what the radio holds.
        const auto image = store.image(e.imageHash);
        QVERIFY(image);
        if (command >= 0)
            QCOMPARE(*image, UsedPagesBytes(MemMap));
        QCOMPARE(Sha256Hex(*image), e.imageHash);
    }

    void upgrade_data()
    {
        QTest::addColumn<QString>("backend");
        for (const QString &b : backends())
            QTest::newRow(qPrintable(b)) << b;
    }
    // A database the first version wrote: events and images, no radios table, labels or
    // reports. The upgrade keeps every event and derives each radio's summary from them.
    void upgrade()
    {
        const SqlConnection where = fresh();
        {
            std::string why;
            auto db = m_qt.open(where, why);
            const std::string blob = where.dialect == SqlDialect::Postgres ? "BYTEA" : "BLOB";
            for (const std::string &sql :
                 {std::string("CREATE TABLE history_schema (version INTEGER NOT NULL)"),
                  std::string("INSERT INTO history_schema (version) VALUES (1)"),
                  "CREATE TABLE images (hash TEXT PRIMARY KEY, bytes " + blob + " NOT NULL)",
                  std::string("CREATE TABLE events (event_key TEXT PRIMARY KEY, serial TEXT NOT "
                              "NULL, at TEXT NOT NULL, kind TEXT NOT NULL, bench TEXT NOT NULL, "
                              "port TEXT NOT NULL, version TEXT NOT NULL, outcome TEXT NOT NULL, "
                              "detail TEXT NOT NULL, file TEXT NOT NULL, image TEXT)"),
                  std::string("INSERT INTO events VALUES ('e1', '7654321', '2025-01-02 08:00:00', "
                              "'Read All', 'old', '', '0.9', 'OK', '', '', NULL)"),
                  std::string("INSERT INTO events VALUES ('e2', '7654321', '2025-02-03 08:00:00', "
                              "'Write All', 'old', '', '0.9', 'Failed', '', 'a.tdf', NULL)")})
                QVERIFY2(db->exec(sql), db->lastError().c_str());
            QCOMPARE(StoredSchemaVersion(*db), 1);
        }
        const auto db = open(where);
        QCOMPARE(StoredSchemaVersion(*db), HistorySchemaVersion);
        HistoryStore store(*db);
        const auto radios = store.findRadios("7654321");
        QVERIFY(radios && radios->size() == 1);
        QCOMPARE(radios->front().events, 2LL);
        QCOMPARE(radios->front().lastKind, std::string("Write All"));
        QCOMPARE(radios->front().lastOutcome, std::string("Failed"));
        QVERIFY(store.addEvent(event("n9", "7654321", 1)));
        QCOMPARE(store.timeline("7654321")->size(), std::size_t(3));
        std::string why;
        QVERIFY(UpgradeSchema(*db, why)); // nothing left to do
        QVERIFY(db->exec("UPDATE history_schema SET version = 99"));
        QVERIFY(!UpgradeSchema(*db, why));
        QVERIFY(why.find("newer") != std::string::npos);
    }

    void search_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("serials");
        const char *rows[][3] = {{"all", "", "3333333 2222222 1111111"},
                                 {"serial part", "2222", "2222222"},
                                 {"label", "FIRE", "1111111"},
                                 {"file", "fleet.tdf", "2222222"},
                                 {"date", "2026-03-03", "3333333"},
                                 {"customer", "County", "3333333 1111111"},
                                 {"note", "cracked", "2222222"},
                                 {"wildcard taken literally", "%", ""},
                                 {"nothing", "9999", ""}};
        for (const QString &b : backends())
            for (const auto &[name, text, serials] : rows)
                QTest::newRow(qPrintable(b + " " + name)) << b << QString(text) << QString(serials);
    }
    void search()
    {
        QFETCH(QString, backend);
        QFETCH(QString, text);
        QFETCH(QString, serials);
        // The rows of one backend share one database.
        static std::map<QString, SqlConnection> filled;
        const bool fill = !filled.count(backend);
        if (fill)
            filled[backend] = fresh();
        const auto db = open(filled[backend]);
        HistoryStore store(*db);
        RadioEvent a = event("s1", "1111111", 1), b = event("s2", "2222222", 2),
                   c = event("s3", "3333333", 3);
        a.labels = "FIRE 1 EMS";
        b.file = "/home/tech/fleet.tdf";
        for (const RadioEvent &e : {a, b, c})
            QVERIFY(!fill || store.addEvent(e));
        QVERIFY(!fill || store.setRadioNote("1111111", "Lake County Fire", ""));
        QVERIFY(!fill || store.setRadioNote("3333333", "County Roads", ""));
        QVERIFY(!fill || store.setRadioNote("2222222", "", "cracked case"));
        QStringList found;
        const auto radios = store.findRadios(text.toStdString());
        QVERIFY(radios);
        for (const RadioSummary &r : *radios)
            found << QString::fromStdString(r.serial);
        QCOMPARE(found.join(' '), serials);
    }

    void outage_data() { upgrade_data(); }
    // The database goes away: events wait in the queue file, the status says so once, and
    // everything arrives once the database is back, even an event whose commit answer was lost.
    void outage()
    {
        const SqlConnection where = fresh();
        SqlOutage outage;
        FlakySqlConnector flaky(m_qt, outage);
        MemoryFileSystem files;
        {
            HistoryRecorder recorder(flaky, where, &files, "/data/queue");
            recorder.record(event("o1", "1111111", 1));
            QCOMPARE(recorder.flush(), std::size_t(0));
            outage.down = true;
            recorder.record(event("o2", "1111111", 2));
            recorder.record(event("o3", "1111111", 2));
            QCOMPARE(recorder.flush(), std::size_t(2));
            QVERIFY(recorder.away());
            QVERIFY(recorder.takeAwayNotice());
            QVERIFY(!recorder.takeAwayNotice());
            QCOMPARE(recorder.flush(), std::size_t(2));
            QVERIFY(!recorder.takeAwayNotice());
            QVERIFY(files.exists("/data/queue"));
        }
        // The program closed meanwhile: the next one finds the queue.
        outage.down = false;
        outage.loseCommitReply = true;
        HistoryRecorder recorder(flaky, where, &files, "/data/queue");
        QCOMPARE(recorder.waiting(), std::size_t(2));
        QCOMPARE(recorder.flush(), std::size_t(2));
        QCOMPARE(recorder.flush(), std::size_t(0));
        QVERIFY(!recorder.away());
        QVERIFY(!files.exists("/data/queue"));
        // The real server stops in the middle of a write: the event waits, and arrives once
        // after the restart.
        const bool real = where.dialect == SqlDialect::Postgres;
        if (real) {
            outage.beforeCommit = [&] {
                outage.beforeCommit = nullptr;
                m_pg.stop();
            };
            recorder.record(event("p4", "1111111", 3));
            QCOMPARE(recorder.flush(), std::size_t(1));
            QVERIFY(files.exists("/data/queue"));
            QCOMPARE(m_pg.startServer(), QString());
            QCOMPARE(recorder.flush(), std::size_t(0));
        }
        const auto db = open(where);
        HistoryStore store(*db);
        QCOMPARE(store.count("events"), real ? 4LL : 3LL);
        QCOMPARE(store.count("images"), real ? 3LL : 2LL);
    }

    void twoEditors_data() { upgrade_data(); }
    // Two editors' workers write at once, sharing images; nothing lost or doubled, not even an
    // event sent twice.
    void twoEditors()
    {
        const SqlConnection where = fresh();
        MemoryFileSystem files1, files2;
        HistoryRecorder one(m_qt, where, &files1, "/q1"), two(m_qt, where, &files2, "/q2");
        { // the schema exists before the race on it
            open(where);
        }
        one.startWorker(1);
        two.startWorker(1);
        for (int i = 0; i < 30; ++i) {
            one.record(event("one" + std::to_string(i) + "0", "1111111", std::uint8_t(1 + i % 3)));
            two.record(event("two" + std::to_string(i) + "0", "2222222", std::uint8_t(1 + i % 4)));
        }
        one.record(event("again1", "3333333", 0));
        one.record(event("again1", "3333333", 0));
        one.stopWorker();
        two.stopWorker();
        QCOMPARE(one.flush() + two.flush(), std::size_t(0));
        const auto db = open(where);
        HistoryStore store(*db);
        QCOMPARE(store.count("events"), 61LL);
        QCOMPARE(store.count("images"), 4LL);
        const auto radios = store.findRadios("");
        QCOMPARE(radios->size(), std::size_t(3));
        // Newest first, with the newest event and the count.
        const RadioSummary &last = radios->front();
        QCOMPARE(last.serial + " " + last.lastAt + " " + std::to_string(last.events),
                 std::string("3333333 2026-03-01 10:00:00 1"));
        QCOMPARE((*radios)[1].events + (*radios)[2].events, 60LL);
    }

    // A bench's Backups folder becomes its history; importing again adds nothing. The export
    // writes each image once and every event as a CSV line.
    void backupsAndExport()
    {
        const auto db = open(fresh(false));
        HistoryStore store(*db);
        MemoryFileSystem files;
        const std::vector<std::uint8_t> image(UsedPages * PageSize, 9);
        files.files["/b/2025-11-02_09-15-00_SN12.34.567.tdf"] = image;
        files.files["/b/2025-11-03_10-00-00_SN-unknown_ttyUSB0.tdf"] = image;
        files.files["/b/2025-11-04_10-00-00_SN12.34.567.tdf"] = {1, 2, 3};
        files.files["/b/notes.txt"] = {1};
        for (int pass = 0; pass < 2; ++pass) {
            const HistoryTransfer t = ImportBackups(store, files, "/b", "bench-1");
            QVERIFY(t.ok);
            QCOMPARE(t.events, pass == 0 ? 2 : 0);
            QCOMPARE(t.known, pass == 0 ? 0 : 2);
            QCOMPARE(t.skipped, 1);
        }
        QCOMPARE(store.count("events"), 2LL);
        const auto events = store.timeline("1234567");
        QCOMPARE(events->size(), std::size_t(1));
        QCOMPARE(events->front().at, std::string("2025-11-02 09:15:00"));
        const HistoryTransfer t = ExportHistory(store, files, "/out");
        QVERIFY(t.ok);
        QCOMPARE(t.images, 1);
        const std::vector<std::uint8_t> &csv = files.files["/out/events.csv"];
        const std::string text(csv.begin(), csv.end());
        QCOMPARE(std::count(text.begin(), text.end(), '\n'), 3L);
        QCOMPARE(text.find("\r\n1234567,2025-11-02 09:15:00,Read (backup),OK,bench-1"),
                 text.find("\r\n"));
        int tdf = 0;
        for (const auto &[path, bytes] : files.files)
            tdf += QString::fromStdString(path).startsWith("/out/SN") && bytes == image;
        QCOMPARE(tdf, 1);
    }

    // The window over the settings' database: the search lists the radio, two events chosen
    // compare field by field in the differences view.
    void windowWiring()
    {
        const SqlConnection where = fresh(false);
        {
            const auto db = open(where);
            HistoryStore store(*db);
            RadioEvent older = event("w1", "4444444", 0), newer = event("w2", "4444444", 0);
            MemMapImage image;
            older.image = UsedPagesBytes(image);
            SetGrpLabel(image, 0, "FIRE");
            newer.image = UsedPagesBytes(image);
            QVERIFY(store.addEvent(older) && store.addEvent(newer));
        }
        FakeSettings settings;
        ScriptedDialogs dialogs;
        MemoryFileSystem files;
        platform().files = &files;
        platform().settings = &settings;
        platform().dialogs = &dialogs;
        settings.values["ZPA Tessaro Editor/Settings/History Database"] = where.file;
        HistoryWindow window;
        window.Search();
        auto *radios = window.findChild<QTableWidget *>("grdRadios");
        auto *timeline = window.findChild<QTableWidget *>("grdTimeline");
        QCOMPARE(radios->rowCount(), 1);
        QCOMPARE(timeline->rowCount(), 2);
        auto *compare = window.findChild<QPushButton *>("cmdCompare");
        QVERIFY(!compare->isEnabled());
        timeline->selectAll();
        QVERIFY(compare->isEnabled());
        compare->click();
        QCOMPARE(dialogs.tables.size(), std::size_t(1));
        QCOMPARE(dialogs.tables[0].rows.size(), std::size_t(1));
        QCOMPARE(dialogs.tables[0].columns[4], std::string("2026-03-02 10:00:00"));
        platform() = Platform{};
    }

    void cleanupTestCase() { m_pg.stop(); }
};

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
