// The ranking table, "ranking.dat" and inserting a finished game.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ranking/ranking.h"
#include "test_support.h"

namespace {
using namespace std::string_literals;

// Each row is 17 32-bit values: stage, score and 15 name slots. That makes 68 bytes a row and 476
// bytes for the seven rows.
constexpr int kIntsPerRow = 17;
constexpr int kFileInts = kRankRows * kIntsPerRow;

std::string LittleEndian(uint32_t v)
{
    // Lowest byte first; each cast keeps only the low eight bits of the shifted value.
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// A file whose i-th 32-bit value is 0x11223300 + i.
std::string NumberedFile(size_t bytes)
{
    std::string all;
    // Fifty values beyond a whole table, so the oversized case can ask for 600 bytes. The cut may
    // fall inside a value: 102 bytes holds 25 whole values and two bytes of the 26th.
    for (int i = 0; i < kFileInts + 50; ++i) all += LittleEndian(0x11223300u + i);
    return all.substr(0, bytes);
}

// The table's i-th 32-bit value, in file order.
int32_t ValueAt(const CRanking& r, int i)
{
    // Value i is field i % 17 of row i / 17; for example, value 25 is row 1, field 8, which is
    // name slot 6.
    const RankEntry& row = r.m_entries[i / kIntsPerRow];
    const int field = i % kIntsPerRow;
    return field == 0 ? row.stage : field == 1 ? row.score : row.name[field - 2];
}

int32_t InitialValue(int i)
{
    const int field = i % kIntsPerRow;
    // The values a freshly built CRanking holds, as the first test checks: stage 10, score 3000,
    // and an underscore in each name slot.
    return field == 0 ? 10 : field == 1 ? 3000 : '_';
}

std::vector<std::string> MessageTexts(const FakeBackend& fake)
{
    std::vector<std::string> texts;
    for (const MessageRecord& m : fake.messages) {
        // Every message box in these tests carries this caption; only the texts are compared.
        EXPECT_EQ(m.caption, "MESSAGE");
        texts.push_back(m.text);
    }
    return texts;
}

int ReadCode(CRanking& r)
{
    try {
        // ReadFromFile reports a failed start by throwing an int, such as -5; a normal return
        // counts as 0.
        r.ReadFromFile();
    } catch (int code) {
        return code;
    }
    return 0;
}

std::string DefaultFile()
{
    // Seven identical records of 68 bytes each: 8 for stage and score, 12 for three name values,
    // then 48 zero bytes for the other twelve slots. The s suffix keeps the embedded zero bytes in
    // the std::string.
    const std::string record = "\x0a\0\0\0\xb8\x0b\0\0"s "A\0\0\0B\0\0\0C\0\0\0"s + std::string(48, '\0');
    std::string all;
    for (int row = 0; row < kRankRows; ++row) all += record;
    return all;
}

// The table's bytes as the file holds them, on this little-endian machine.
std::string FileOf(const CRanking& r)
{
    // The whole m_entries array, 476 bytes in the size checks, taken as raw memory with no
    // per-field conversion.
    return std::string(reinterpret_cast<const char*>(r.m_entries), sizeof r.m_entries);
}

// Permissions don't bind root: there the player is this unprivileged id,
// and a member of one more group besides its own.
constexpr uid_t kUnprivilegedId = 65534;
constexpr gid_t kSharedGroup = 100;
// Read once, at start; when false, GiveToPlayer and the id change in BecomePlayer do nothing, and
// the player is the test's own user.
const bool kRunAsRoot = geteuid() == 0;

// Makes a file or folder the player's own.
void GiveToPlayer(const std::string& path)
{
    if (kRunAsRoot) {
        // lchown changes a link itself rather than its target, so a link named like the table
        // becomes the player's while its target keeps its own owner.
        ASSERT_EQ(lchown(path.c_str(), kUnprivilegedId, kUnprivilegedId), 0) << path;
    }
}

void PutFile(const std::string& path, const std::string& bytes, mode_t mode)
{
    // The temporary stream is flushed and closed at the end of this statement, before chmod sets
    // the exact bits regardless of the umask.
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

void PutPlayerFile(const std::string& path, const std::string& bytes, mode_t mode)
{
    PutFile(path, bytes, mode);
    GiveToPlayer(path);
}

// In a child process: becomes the player, with the usual umask.
void BecomePlayer()
{
    const gid_t groups[] = {kSharedGroup};
    if (kRunAsRoot &&
        (setgroups(1, groups) != 0 || setgid(kUnprivilegedId) != 0 || setuid(kUnprivilegedId) != 0)) {
        _exit(3);
    }
    // With umask 022, a file the code creates gets 0644, which the new-file case expects.
    umask(022);
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // An unopenable file yields an empty string rather than an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PlayerOutcome {
    // True only for a normal exit with status 0. That status means the child switched users and
    // sent its whole report down the pipe.
    bool exited = false;  // a normal end, not a signal
    int result = 0;
    std::vector<std::string> messages;
};

// Runs one operation in a child process as the player and brings back its
// result and the message boxes it showed.
PlayerOutcome RunAsPlayer(FakeBackend& fake, const std::function<int()>& operation)
{
    int pipeEnds[2];
    // If no pipe can be made, the default outcome reports no normal exit, so the test's checks
    // fail.
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        BecomePlayer();
        // The child works on its own copy of the fake backend after the fork, so only boxes shown
        // by this operation are reported.
        fake.messages.clear();
        std::string report = std::to_string(operation());
        // The report is the result on its first line, then one caption|text line per message box.
        for (const MessageRecord& m : fake.messages) report += "\n" + m.caption + "|" + m.text;
        const bool sent = write(pipeEnds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        // _exit ends the child without running destructors or test teardown shared with the
        // parent; status 4 marks a short write.
        _exit(sent ? 0 : 4);
    }
    // The parent closes its write end so that read sees end of file once the child exits.
    close(pipeEnds[1]);
    std::string report;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, got);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);

    PlayerOutcome outcome;
    outcome.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::istringstream lines(report);
    std::string line;
    if (std::getline(lines, line)) outcome.result = std::stoi(line);
    while (std::getline(lines, line)) {
        // The first eight characters must be the caption MESSAGE followed by the separator; the
        // rest is the box text.
        EXPECT_EQ(line.substr(0, 8), "MESSAGE|");
        outcome.messages.push_back(line.substr(8));
    }
    return outcome;
}

CRanking TableWithScore(int score)
{
    CRanking table;
    // Only row 0's score differs from a fresh table, so tables built with different scores differ
    // in their bytes.
    table.m_entries[0].score = score;
    return table;
}

using RankingFileTest = GameTest;

TEST_F(RankingFileTest, StartsWithSevenDefaultRowsAndNoEntry)
{
    for (int i = 0; i < kFileInts; ++i) EXPECT_EQ(ValueAt(ranking, i), InitialValue(i)) << i;
    // A fresh table has no entry in progress: cursor glyph 199, and every edit position, the latch
    // and the entry time at zero.
    EXPECT_EQ(ranking.m_cursorGlyph, 199);
    EXPECT_EQ(ranking.m_keyCol, 0);
    EXPECT_EQ(ranking.m_keyRow, 0);
    EXPECT_EQ(ranking.m_editRank, 0);
    EXPECT_EQ(ranking.m_namePos, 0);
    EXPECT_FALSE(ranking.m_keyLatch);
    EXPECT_EQ(ranking.m_entryTime, 0);
}

TEST_F(RankingFileTest, FirstRunWritesTheDefaultFileAndKeepsItsOwnRows)
{
    // With no file present, loading shows the load error, writes the default file and returns
    // without throwing.
    ranking.ReadFromFile();
    EXPECT_EQ(MessageTexts(fake), std::vector<std::string>{"Load File Error : ranking.dat"});

    ASSERT_EQ(DefaultFile().size(), 476u);
    EXPECT_EQ(dir.Read("ranking.dat"), DefaultFile());
    // The table in memory keeps its own initial rows, not the ones it just wrote.
    for (int i = 0; i < kFileInts; ++i) EXPECT_EQ(ValueAt(ranking, i), InitialValue(i)) << i;

    fake.messages.clear();
    CRanking next;
    // A second table reads the default file back with no box.
    next.ReadFromFile();
    EXPECT_TRUE(fake.messages.empty());
    for (const RankEntry& row : next.m_entries) {
        EXPECT_EQ(row.stage, 10);
        EXPECT_EQ(row.score, 3000);
        EXPECT_EQ(std::vector<int32_t>(row.name, row.name + 15),
                  (std::vector<int32_t>{'A', 'B', 'C', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    }
}

TEST_F(RankingFileTest, AnyLengthOfFileFillsTheTableAsFarAsItReaches)
{
    struct Case {
        size_t bytes;
        int valuesFromFile;
    };
    // 100 bytes: row 0, then row 1's stage, score and name slots 0 to 5.
    const Case cases[] = {{0, 0}, {100, 25}, {136, 34}, {476, kFileInts}, {600, kFileInts}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        fake.messages.clear();
        dir.Write("ranking.dat", NumberedFile(c.bytes));
        CRanking r;
        r.ReadFromFile();
        EXPECT_TRUE(fake.messages.empty());
        for (int i = 0; i < kFileInts; ++i) {
            const int32_t expected = i < c.valuesFromFile ? static_cast<int32_t>(0x11223300 + i) : InitialValue(i);
            EXPECT_EQ(ValueAt(r, i), expected) << i;
        }
        // Reading never rewrites a file that exists, whatever its length.
        EXPECT_EQ(dir.Read("ranking.dat").size(), c.bytes) << "reading leaves the file alone";
    }
}

TEST_F(RankingFileTest, AFileEndingInsideAValueKeepsTheRestOfItsBytes)
{
    // The value's two low bytes come from the file, the high ones are the
    // initial underscore's zero bytes.
    dir.Write("ranking.dat", NumberedFile(102));
    ranking.ReadFromFile();
    // Value 24, the last whole one, is row 1's name slot 5; value 25 is slot 6, of which the file
    // holds only two bytes.
    EXPECT_EQ(ranking.m_entries[1].name[5], 0x11223300 + 24);
    EXPECT_EQ(ranking.m_entries[1].name[6], 0x3300 + 25);
    EXPECT_EQ(ranking.m_entries[1].name[7], '_');
}

TEST_F(RankingFileTest, WritesEveryRowLittleEndian)
{
    ranking.m_entries[0].stage = 0x01020304;
    ranking.m_entries[0].score = -2;
    ranking.m_entries[6].name[14] = 0x7f;
    // An oversized file in place: the write must leave exactly 476 bytes, not keep the old tail.
    dir.Write("ranking.dat", std::string(1000, 'x'));

    EXPECT_TRUE(ranking.WriteToFile());
    EXPECT_TRUE(fake.messages.empty());
    const std::string bytes = dir.Read("ranking.dat");
    ASSERT_EQ(bytes.size(), 476u);
    // Row 0's stage and score in little-endian order, -2 as two's complement, then the initial
    // value of its first name slot.
    EXPECT_EQ(bytes.substr(0, 12), "\x04\x03\x02\x01\xfe\xff\xff\xff\x5f\0\0\0"s);
    // The last four bytes are row 6's name slot 14.
    EXPECT_EQ(bytes.substr(472), "\x7f\0\0\0"s);

    CRanking back;
    back.ReadFromFile();
    // Writing then reading gives back every value.
    for (int i = 0; i < kFileInts; ++i) EXPECT_EQ(ValueAt(back, i), ValueAt(ranking, i)) << i;
}

TEST_F(RankingFileTest, NeitherReadableNorCreatableEndsLoadingWithMinusFive)
{
    // A folder named like the file can be neither read nor replaced, even
    // for a user whom permissions don't stop.
    std::filesystem::create_directory("ranking.dat");
    // The read fails and the attempt to write the default table fails too; only then does
    // ReadFromFile throw -5, after showing both boxes.
    EXPECT_EQ(ReadCode(ranking), -5);
    EXPECT_EQ(MessageTexts(fake),
              (std::vector<std::string>{"Load File Error : ranking.dat", "Save File Error : ranking.dat"}));
    EXPECT_TRUE(std::filesystem::is_directory("ranking.dat"));

    fake.messages.clear();
    // On its own, a failed write returns false with only the save box.
    EXPECT_FALSE(ranking.WriteToFile());
    EXPECT_EQ(MessageTexts(fake), std::vector<std::string>{"Save File Error : ranking.dat"});
}

TEST_F(RankingFileTest, SavingEndsAsAPlainWriteWouldForThePlayer)
{
    const std::string load = "Load File Error : ranking.dat";
    const std::string save = "Save File Error : ranking.dat";
    const std::string old = NumberedFile(476);
    const std::string victim = "the player's other file";
    const CRanking saved = TableWithScore(123456);
    const std::string written = FileOf(saved);
    // A folder that belongs to this process's user, not to the player: where
    // the test runs as root, another user's.
    const auto othersFolder = [](mode_t mode, gid_t group) {
        // Makes the working folder this process's user's, with the given group and mode; as root
        // the player is then another user.
        ASSERT_EQ(chown(".", geteuid(), group), 0);
        ASSERT_EQ(chmod(".", mode), 0);
    };
    // A read end for the pipe case, opened before the player's write and checked afterwards.
    int fifoReader = -1;
    struct Case {
        const char* name;
        std::function<void()> layOut;  // in the working folder, which the player owns
        bool atStart;                  // reading at start rather than writing the table
        // Start cases end with 0 or a thrown -5; write cases give 1 for written and 0 for not.
        int result;                    // start: 0 or -5; write: 1 written, 0 not
        std::vector<std::string> messages;
        bool newBytes;  // else the old ones
        // The path whose mode and bytes are checked afterwards; empty skips those checks.
        std::string file;
        mode_t mode;
        std::function<void()> alsoCheck;
    };
    const Case cases[] = {
        {"a read-only file is refused", [&] { PutPlayerFile("ranking.dat", old, 0444); }, false, 0, {save}, false,
         "ranking.dat", 0444, nullptr},
        {"a private file stays private", [&] { PutPlayerFile("ranking.dat", old, 0600); }, false, 1, {}, true,
         "ranking.dat", 0600, nullptr},
        {"bits wider than the umask are kept", [&] { PutPlayerFile("ranking.dat", old, 0666); }, false, 1, {},
         true, "ranking.dat", 0666, nullptr},
        {"a file shared with a group of the player's keeps that group",
         [&] {
             // The group can only be changed when running as root, so only then is it checked
             // below.
             PutPlayerFile("ranking.dat", old, 0660);
             if (kRunAsRoot) {
                 ASSERT_EQ(lchown("ranking.dat", -1, kSharedGroup), 0);
             }
         },
         false, 1, {}, true, "ranking.dat", 0660,
         [] {
             struct stat st{};
             ASSERT_EQ(stat("ranking.dat", &st), 0);
             if (kRunAsRoot) {
                 EXPECT_EQ(st.st_gid, kSharedGroup);
             }
         }},
        {"a new file gets the usual bits", [] {}, true, 0, {load}, true, "ranking.dat", 0644, nullptr},
        {"an unreadable file is kept at start", [&] { PutPlayerFile("ranking.dat", old, 0); }, true, -5,
         {load, save}, false, "ranking.dat", 0, nullptr},
        {"a write-only file is emptied for the default table", [&] { PutPlayerFile("ranking.dat", old, 0200); },
         true, 0, {load}, true, "ranking.dat", 0200, nullptr},
        {"a link is written through and stays a link",
         [&] {
             // The link's target lives in a separate folder the player owns, so writing through
             // the link reaches another directory.
             ASSERT_TRUE(std::filesystem::create_directory("saves"));
             GiveToPlayer("saves");
             PutPlayerFile("saves/table.dat", old, 0640);
             std::filesystem::create_symlink("saves/table.dat", "ranking.dat");
             GiveToPlayer("ranking.dat");
         },
         false, 1, {}, true, "saves/table.dat", 0640,
         [] {
             std::error_code notALink;
             // With the error_code overload, a path that is not a link yields an empty path
             // instead of throwing, so the check fails cleanly.
             EXPECT_EQ(std::filesystem::read_symlink("ranking.dat", notALink), "saves/table.dat");
         }},
        {"a folder that takes no new file: a longer file written in place and cut",
         [&] {
             // A 600-byte file, and then a folder where no new file can be made: the write must go
             // into the existing file and cut it to 476 bytes.
             PutPlayerFile("ranking.dat", NumberedFile(600), 0644);
             ASSERT_EQ(chmod(".", 0555), 0);
         },
         false, 1, {}, true, "ranking.dat", 0644, nullptr},
        {"a folder that takes no new file and has none: refused at start", [] { ASSERT_EQ(chmod(".", 0555), 0); },
         true, -5, {load, save}, false, "", 0, [] { EXPECT_FALSE(std::filesystem::exists("ranking.dat")); }},
        {"a link at the name of the old temporary file is never touched",
         [&] {
             PutPlayerFile("ranking.dat", old, 0644);
             PutPlayerFile("victim.dat", victim, 0644);
             // A link named like a temporary file, pointing to another of the player's files; the
             // check below expects the victim file's bytes and the link unchanged.
             std::filesystem::create_symlink("victim.dat", "ranking.dat.tmp");
         },
         false, 1, {}, true, "ranking.dat", 0644,
         [&] {
             EXPECT_EQ(ReadBytes("victim.dat"), victim);
             EXPECT_TRUE(std::filesystem::is_symlink("ranking.dat.tmp"));
         }},
        {"a link to /dev/null takes the table without a box",
         [] {
             // Writing through a link to a character device succeeds and shows no box; the link
             // itself stays in place.
             std::filesystem::create_symlink("/dev/null", "ranking.dat");
             GiveToPlayer("ranking.dat");
         },
         false, 1, {}, true, "", 0,
         [] {
             EXPECT_TRUE(std::filesystem::is_symlink("ranking.dat"));
             EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
         }},
        {"a link to a pipe: its reader gets the table and the pipe stays",
         [&] {
             ASSERT_EQ(mkfifo("pipe", 0644), 0);
             GiveToPlayer("pipe");
             std::filesystem::create_symlink("pipe", "ranking.dat");
             GiveToPlayer("ranking.dat");
             // Opened non-blocking, so the open does not wait for a writer, and the player's write
             // finds a reader instead of blocking.
             fifoReader = open("pipe", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
             ASSERT_GE(fifoReader, 0);
         },
         false, 1, {}, true, "", 0,
         [&] {
             std::string got(1000, '\0');
             const ssize_t count = read(fifoReader, got.data(), got.size());
             close(fifoReader);
             // read returns -1 when nothing arrived; max with 0 then compares an empty string, so
             // the check fails rather than misbehaving.
             EXPECT_EQ(got.substr(0, std::max<ssize_t>(count, 0)), written);
             EXPECT_TRUE(std::filesystem::is_fifo("pipe"));
         }},
        {"another user's file in a sticky shared folder is written and stays theirs",
         [&] {
             // A sticky, world-writable folder owned by this process's user, holding that user's
             // world-writable file.
             othersFolder(01777, getegid());
             PutFile("ranking.dat", old, 0666);
         },
         false, 1, {}, true, "ranking.dat", 0666,
         [] {
             struct stat st{};
             ASSERT_EQ(stat("ranking.dat", &st), 0);
             EXPECT_EQ(st.st_uid, geteuid());
         }},
        {"another user's write-only file in a sticky shared folder takes the default table at start",
         [&] {
             // Write-only for everyone: at start the player cannot read it, shows the load box and
             // writes the default table into it.
             othersFolder(01777, getegid());
             PutFile("ranking.dat", old, 0222);
         },
         true, 0, {load}, true, "ranking.dat", 0222, nullptr},
        {"another user's file shared with the player's group keeps owner, group and bits",
         [&] {
             // A folder with the set-group-id bit, so the file and the group stay as set; as root
             // the group is the player's extra group.
             othersFolder(02775, kRunAsRoot ? kSharedGroup : getegid());
             PutFile("ranking.dat", old, 0660);
         },
         false, 1, {}, true, "ranking.dat", 0660,
         [] {
             struct stat st{};
             ASSERT_EQ(stat("ranking.dat", &st), 0);
             EXPECT_EQ(st.st_uid, geteuid());
             EXPECT_EQ(st.st_gid, kRunAsRoot ? kSharedGroup : getegid());
         }},
        {"both names of a hard-linked file show the new table",
         [&] {
             PutPlayerFile("ranking.dat", old, 0644);
             // A second name for the same file; it shows the new bytes only if the file is written
             // in place rather than replaced under the first name.
             ASSERT_EQ(link("ranking.dat", "other.dat"), 0);
         },
         false, 1, {}, true, "ranking.dat", 0644, [&] { EXPECT_EQ(ReadBytes("other.dat"), written); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh working folder each case, given to the player so that its own files and links
        // can be laid out and replaced there.
        FakeWorkDir folder;
        GiveToPlayer(folder.path());
        c.layOut();
        // A copy each case, since reading at start may change the table's rows.
        CRanking table = saved;
        const PlayerOutcome outcome = RunAsPlayer(fake, [&] {
            if (c.atStart) return ReadCode(table);
            return table.WriteToFile() ? 1 : 0;
        });
        // Restores a usable folder mode before checking, since some cases leave it at 0555.
        ASSERT_EQ(chmod(".", 0755), 0);
        EXPECT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.messages, c.messages);
        if (!c.file.empty()) {
            struct stat st{};
            ASSERT_EQ(stat(c.file.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, c.mode);
            // Opens the bits so the test can read back files the player left unreadable, such as
            // mode 0 or 0200.
            ASSERT_EQ(chmod(c.file.c_str(), 0644), 0);
            // Unchanged cases must still hold the old bytes, start cases the default file, and
            // write cases the saved table.
            EXPECT_EQ(ReadBytes(c.file), !c.newBytes ? old : c.atStart ? DefaultFile() : written);
        }
        if (c.alsoCheck) c.alsoCheck();
    }
}

// Starts a child process that saves the table as the player, count times;
// it exits 0 when every save was reported written without a box.
pid_t StartSaving(FakeBackend& fake, CRanking& table, int count)
{
    const pid_t child = fork();
    if (child == 0) {
        BecomePlayer();
        fake.messages.clear();
        bool allWritten = true;
        // The write comes first in the condition, so every save runs even after one fails.
        for (int i = 0; i < count; ++i) allWritten = table.WriteToFile() && allWritten;
        _exit(allWritten && fake.messages.empty() ? 0 : 1);
    }
    return child;
}

TEST_F(RankingFileTest, ASaveKilledAtAnyMomentLeavesOneWholeTable)
{
    GiveToPlayer(dir.path());
    CRanking table = TableWithScore(0);
    PutPlayerFile("ranking.dat", FileOf(table), 0644);
    // A fixed seed gives the same kill delays on every run.
    std::mt19937 random(7);
    for (int round = 1; round <= 200; ++round) {
        SCOPED_TRACE(round);
        const std::string before = ReadBytes("ranking.dat");
        // The score is the round number, so each round's table differs from the one before.
        table = TableWithScore(round);
        const pid_t saver = StartSaving(fake, table, 1);
        ASSERT_GT(saver, 0);
        // Waits from 0 to 1500 microseconds before the kill, so the save can be interrupted
        // anywhere from before it starts to after it ends.
        usleep(std::uniform_int_distribution<useconds_t>(0, 1500)(random));
        kill(saver, SIGKILL);
        waitpid(saver, nullptr, 0);
        const std::string after = ReadBytes("ranking.dat");
        // Whatever the moment of the kill, the file holds either the previous whole table or the
        // new one, never a mix or a short file.
        ASSERT_TRUE(after == before || after == FileOf(table)) << after.size() << " bytes";
    }
}

TEST_F(RankingFileTest, TwoCopiesSavingAtOnceNeverLeaveAShortFile)
{
    GiveToPlayer(dir.path());
    CRanking first = TableWithScore(1);
    CRanking second = TableWithScore(2);
    // Mode 0666, so both savers, running as the player, can write the file.
    PutPlayerFile("ranking.dat", FileOf(first), 0666);
    pid_t savers[] = {StartSaving(fake, first, 500), StartSaving(fake, second, 500)};
    int running = 2;
    int looks = 0;
    while (running > 0) {
        const std::string seen = ReadBytes("ranking.dat");
        // Each look, taken while both savers may be mid-write, must see a full-length file.
        ASSERT_EQ(seen.size(), 476u) << "after " << looks << " looks";
        ++looks;
        for (pid_t& saver : savers) {
            int status = 0;
            // WNOHANG lets the loop keep looking while the savers run; a reaped saver is set to 0
            // so it is not waited on again.
            if (saver > 0 && waitpid(saver, &status, WNOHANG) == saver) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save was reported wrong";
                saver = 0;
                --running;
            }
        }
    }
    const std::string last = ReadBytes("ranking.dat");
    // The last completed save wins, so the file ends as one of the two tables.
    EXPECT_TRUE(last == FileOf(first) || last == FileOf(second));
}

// Fills the working folder's disk to the last byte.
void FillDisk()
{
    std::ofstream filler("filler", std::ios::binary);
    const std::string block(512, 'f');
    while (filler.write(block.data(), block.size())) filler.flush();
}

TEST_F(RankingFileTest, OnAFullDiskAFirstWriteLeavesNothingAndAnOverwriteStands)
{
    if (!kRunAsRoot) GTEST_SKIP() << "only root can mount a small disk";
    // In a child, so that the small disk goes with its own mount namespace;
    // it reports any failure itself.
    const pid_t child = fork();
    if (child == 0) {
        // A private mount namespace, with propagation turned off, so the 8 KiB tmpfs over the test
        // folder is never seen outside this child. Changing into the folder puts the working
        // folder on the new mount. Exit status 2 marks a failed setup.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("small", dir.path().c_str(), "tmpfs", 0, "size=8k") != 0 || chdir(dir.path().c_str()) != 0) {
            _exit(2);
        }
        FillDisk();
        // With a full disk and no file, the default table cannot be written: -5, both boxes, and
        // no partial ranking.dat is left behind.
        EXPECT_EQ(ReadCode(ranking), -5);
        EXPECT_EQ(MessageTexts(fake),
                  (std::vector<std::string>{"Load File Error : ranking.dat", "Save File Error : ranking.dat"}));
        EXPECT_FALSE(std::filesystem::exists("ranking.dat"));

        std::filesystem::remove("filler");
        dir.Write("ranking.dat", NumberedFile(476));
        FillDisk();
        fake.messages.clear();
        // With the disk full again over an existing 476-byte file, overwriting it still succeeds
        // with no box.
        EXPECT_TRUE(ranking.WriteToFile());
        EXPECT_TRUE(fake.messages.empty());
        EXPECT_EQ(ReadBytes("ranking.dat"), FileOf(ranking));
        // The child's own check results reach the parent only through this exit status.
        _exit(HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no small disk could be mounted here";
    // A skip is reported only for a failed setup; any other non-zero status is a failed check.
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(RankingFileTest, AFileThatOpensButFailsToReadIsNeitherReportedNorReplaced)
{
    // Reading this process's memory from address 0 is an I/O error.
    std::filesystem::create_symlink("/proc/self/mem", "ranking.dat");
    ranking.m_entries[0].score = 42;
    const CRanking before = ranking;
    // The open succeeds but the read fails: no throw, no box, and the table keeps its values,
    // including the score of 42.
    EXPECT_EQ(ReadCode(ranking), 0);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(FileOf(ranking), FileOf(before));
    std::error_code notALink;
    // The link is left in place rather than replaced by a default file.
    EXPECT_EQ(std::filesystem::read_symlink("ranking.dat", notALink), "/proc/self/mem");
}

TEST_F(RankingFileTest, AWriteThatFailsHalfWayKeepsTheOldFile)
{
    // A file size limit makes the write stop part-way, as a full disk would.
    const std::string old = NumberedFile(476);
    dir.Write("ranking.dat", old);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that writing past the 100-byte limit fails with an error instead of
    // killing the process. The limit and the handler are both restored right after the write.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = ranking.WriteToFile();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(MessageTexts(fake), std::vector<std::string>{"Save File Error : ranking.dat"});
    // The failed write leaves the old file whole rather than a 100-byte piece.
    EXPECT_EQ(dir.Read("ranking.dat"), old);
}

// The new score takes the first row from the top whose score it equals or beats. Rows from there
// shift down one and the last is dropped. With the spread scores, 5000 takes row 2, above both
// 5000 rows; with out-of-order rows, 150 takes row 0 because it beats 100.
TEST_F(RankingFileTest, InsertionTakesTheFirstRowItReaches)
{
    struct Case {
        const char* name;
        std::vector<int32_t> scores;  // rows 0..6 before
        int score;
        int row;  // -1: not entered
    };
    const std::vector<int32_t> initial(7, 3000);
    const std::vector<int32_t> spread = {9000, 8000, 5000, 5000, 4000, 3000, 2000};
    const Case cases[] = {
        {"equal to the initial rows goes to the top", initial, 3000, 0},
        {"below every row", initial, 2999, -1},
        {"a tie goes above both tied rows", spread, 5000, 2},
        {"reaching only row 6 replaces it", spread, 2500, 6},
        {"equal to row 6", spread, 2000, 6},
        {"below row 6", spread, 1999, -1},
        {"rows out of order: the first reached from the top", {100, 9000, 50, 7000, 0, 0, 0}, 150, 0},
        {"negative scores from a file", {-5, -6, -7, -8, -9, -10, -11}, -9, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRanking r;
        for (int i = 0; i < kRankRows; ++i) {
            r.m_entries[i].score = c.scores[i];
            // The stage and the first name letter tag each row with its index, so shifted rows can
            // be traced below.
            r.m_entries[i].stage = i;
            r.m_entries[i].name[0] = 'a' + i;
        }
        r.m_keyCol = 5;
        r.m_keyRow = 3;
        r.m_namePos = 7;
        r.m_editRank = 4;
        r.m_keyLatch = true;
        const CRanking before = r;
        fake.SetClock(777);

        EXPECT_EQ(r.InsertScore(42, c.score), c.row >= 0);
        if (c.row < 0) {
            // A score that reaches no row leaves the table and every entry field untouched, with
            // the entry time still 0.
            for (int i = 0; i < kFileInts; ++i) EXPECT_EQ(ValueAt(r, i), ValueAt(before, i));
            EXPECT_EQ(r.m_editRank, 4);
            EXPECT_EQ(r.m_namePos, 7);
            EXPECT_EQ(r.m_entryTime, 0);
            continue;
        }
        for (int i = 0; i < c.row; ++i) EXPECT_EQ(r.m_entries[i].stage, i);
        EXPECT_EQ(r.m_entries[c.row].stage, 42);
        EXPECT_EQ(r.m_entries[c.row].score, c.score);
        // The new row's name starts with every slot zero.
        for (int32_t ch : r.m_entries[c.row].name) EXPECT_EQ(ch, 0);
        for (int i = c.row + 1; i < kRankRows; ++i) {
            EXPECT_EQ(r.m_entries[i].stage, i - 1);
            EXPECT_EQ(r.m_entries[i].score, c.scores[i - 1]);
            EXPECT_EQ(r.m_entries[i].name[0], 'a' + i - 1);
        }
        // A taken row starts the name entry: editing that row at name position 0, the key cursor
        // at the top left, and the entry time taken from the clock.
        EXPECT_EQ(r.m_editRank, c.row);
        EXPECT_EQ(r.m_namePos, 0);
        EXPECT_EQ(r.m_keyCol, 0);
        EXPECT_EQ(r.m_keyRow, 0);
        EXPECT_EQ(r.m_entryTime, 777);
        EXPECT_TRUE(r.m_keyLatch);
        EXPECT_EQ(r.m_cursorGlyph, 199);
    }
}
}  // namespace
