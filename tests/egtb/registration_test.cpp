// Registration: finding the files of every table side in the directories of
// the path, the checks that end the process, and the piece-count tree.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include "datacomp_writer.h"
#include "egtb/datacomp_reader.h"
#include "egtb/piece_count_tree.h"
#include "egtb/registration.h"
#include "table_files.h"

namespace {

// White pawns, knights, bishops, rooks, queens, then Black's.
int32_t IdOf(std::initializer_list<int32_t> counts) {
    // The braces set every count to zero, so a shorter list leaves the remaining counts at zero.
    // The list must not be longer than PieceCounts.
    PieceCounts c = {};
    int32_t i = 0;
    for (int32_t n : counts) c[i++] = n;
    return TableIdFromCounts(c);
}

using Registration = TablebaseTest;

// Register passes on the result of InitTablebases, the number of men in the largest table found,
// kings included: kqk has three and kqkr four, hence 4. Each side to move is a file of its own,
// side 0 with .nbw and side 1 with .nbb.
TEST_F(Registration, PlainFilesOfBothSidesAndTheirIds) {
    WritePlainTable(directory.Name(), "kqk", 0);
    WritePlainTable(directory.Name(), "kqk", 1);
    WritePlainTable(directory.Name(), "kqkr", 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Register(directory.Name()), 4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // registered files print nothing
    EXPECT_TRUE(IsTableRegistered(5, 0));
    EXPECT_TRUE(IsTableRegistered(5, 1));
    // Only the Black-to-move file of kqkr.
    EXPECT_FALSE(IsTableRegistered(19, 0));
    EXPECT_TRUE(IsTableRegistered(19, 1));
    EXPECT_EQ(IdOf({0, 0, 0, 0, 1, 0, 0, 0, 0, 0}), 5);
    // Exchanging the colours negates the id: a White queen alone gives 5, a Black one -5. In the
    // same way queen against rook is 19, and rook against queen is -19.
    EXPECT_EQ(IdOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 1}), -5);
    EXPECT_EQ(IdOf({0, 0, 0, 0, 1, 0, 0, 0, 1, 0}), 19);
    EXPECT_EQ(IdOf({0, 0, 0, 1, 0, 0, 0, 0, 0, 1}), -19);
    EXPECT_EQ(IdOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 0);   // bare kings
    EXPECT_EQ(IdOf({0, 0, 0, 1, 1, 0, 0, 0, 1, 0}), 0);   // no file for krqkr
    // The men add up to 2 + 1 + 1 + 1 = 5. The next line reaches five with queens of one side
    // alone, and both give 0, the value for material without a table.
    EXPECT_EQ(IdOf({0, 0, 0, 2, 1, 0, 0, 0, 1, 1}), 0);   // five men besides the kings
    EXPECT_EQ(IdOf({0, 0, 0, 0, 5, 0, 0, 0, 0, 0}), 0);
    EXPECT_STREQ(tablebaseDescriptors[5].path[0], File("kqk.nbw").c_str());
    // A plain file has no decode information; the tests of compressed names below expect the
    // opposite.
    EXPECT_EQ(tablebaseDescriptors[5].decodeInfo[0], nullptr);
    EXPECT_EQ(IndexFunctionOf(5, 1), tablebaseDescriptors[5].indexFunction[1]);
}

TEST_F(Registration, MissingFilesAndDirectoriesAreSkippedSilently) {
    testing::internal::CaptureStdout();
    // With nothing found the result is 0, not the 2 of bare kings.
    EXPECT_EQ(Register(directory.Name() + ";" + File("no-such-directory")), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Ids start at 1, since 0 stands for no table, and TablebaseCount is itself a valid id.
    for (int32_t id = 1; id <= TablebaseCount; ++id) {
        EXPECT_FALSE(IsTableRegistered(id, 0));
        EXPECT_FALSE(IsTableRegistered(id, 1));
    }
    EXPECT_EQ(compressedFileCount, 0);
}

TEST_F(Registration, FirstDirectoryOfTheListWins) {
    const std::string first = File("first");
    const std::string second = File("second");
    std::filesystem::create_directory(first);
    std::filesystem::create_directory(second);
    WritePlainTable(first, "krk", 0);
    WritePlainTable(second, "krk", 0);
    // Only the second directory has the Black file, so the search must go through the list for
    // each side separately: finding White's file in the first directory must not end the search
    // for Black's.
    WritePlainTable(second, "krk", 1);
    EXPECT_EQ(Register(first + ";" + second), 3);
    // A result of 0 from find means that the path begins with that directory.
    EXPECT_EQ(std::string(tablebaseDescriptors[4].path[0]).find(first), 0u);
    EXPECT_EQ(std::string(tablebaseDescriptors[4].path[1]).find(second), 0u);
}

TEST_F(Registration, SeparatorsAndEmptyElementsOfThePathList) {
    const std::string a = File("a");
    const std::string b = File("b");
    std::filesystem::create_directory(a);
    std::filesystem::create_directory(b);
    WritePlainTable(a, "krk", 0);
    WritePlainTable(b, "kbk", 0);
    WritePlainTable(directory.Name(), "knk", 0);
    // An empty element is the current directory.
    const std::filesystem::path before = std::filesystem::current_path();
    // The current directory belongs to the whole process, so it is put back before the checks. A
    // failing ASSERT would otherwise leave the test early, with later tests running in a directory
    // that has been removed.
    std::filesystem::current_path(directory.Name());
    // Comma and semicolon both separate elements. The list reads a, empty, b, empty, and the empty
    // elements are what lets knk be found.
    Register(a + ",;" + b + ",");
    std::filesystem::current_path(before);
    EXPECT_TRUE(IsTableRegistered(4, 0));
    EXPECT_TRUE(IsTableRegistered(3, 0));
    ASSERT_TRUE(IsTableRegistered(2, 0));
    // The name has no directory in front, as the element it was found through was empty.
    EXPECT_STREQ(tablebaseDescriptors[2].path[0], "knk.nbw");
}

TEST_F(Registration, DirectoryWithTrailingSeparator) {
    WritePlainTable(directory.Name(), "krk", 0);
    Register(directory.Name() + "/");
    ASSERT_TRUE(IsTableRegistered(4, 0));
    // Compared as paths, not as strings, because paths compare element by element and a doubled or
    // different separator then makes no difference.
    EXPECT_EQ(std::filesystem::path(tablebaseDescriptors[4].path[0]), std::filesystem::path(File("krk.nbw")));
}

class CompressedNames : public TablebaseTest, public testing::WithParamInterface<const char*> {};

TEST_P(CompressedNames, AreFoundWhenThereIsNoPlainFile) {
    // Each of the three spellings holds the same table, kqk with White to move, so the id and side
    // expected below do not depend on the parameter.
    WriteFileBytes(File(GetParam()), WriteDatacomp(TableBytes("kqk", 0)).bytes);
    EXPECT_EQ(Register(directory.Name()), 3);
    ASSERT_TRUE(IsTableRegistered(5, 0));
    EXPECT_STREQ(tablebaseDescriptors[5].path[0], File(GetParam()).c_str());
    EXPECT_NE(tablebaseDescriptors[5].decodeInfo[0], nullptr);
    EXPECT_EQ(compressedFileCount, 1);
    EXPECT_NE(decodeState, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Names, CompressedNames, testing::Values("kqk.nbw.emd", "kqk_nbw.emd", "kqknbw.emd"));

TEST_F(Registration, PlainFileIsPreferredToACompressedOne) {
    WritePlainTable(directory.Name(), "kqk", 0);
    // Three bytes are no complete compressed file. Trying to read them would end the process, as
    // the cut header does among the fatal cases, so reaching the checks already shows that the
    // file was left alone.
    WriteFileBytes(File("kqk.nbw.emd"), {1, 2, 3});  // never opened
    Register(directory.Name());
    ASSERT_TRUE(IsTableRegistered(5, 0));
    EXPECT_EQ(tablebaseDescriptors[5].decodeInfo[0], nullptr);
    EXPECT_EQ(compressedFileCount, 0);
}

TEST_F(Registration, OneFileTablesAreLookedForAsTheWhiteFileOnly) {
    WritePlainTable(directory.Name(), "knkn", 0);
    // Only the name changes, the contents remain those of the White file. The table must therefore
    // be refused for its name alone.
    std::filesystem::rename(File("knkn.nbw"), File("knkn.nbb"));
    Register(directory.Name());
    EXPECT_FALSE(IsTableRegistered(8, 0));
    EXPECT_FALSE(IsTableRegistered(8, 1));

    // SetUp clears the registration only once per test, so the second search needs its own clean
    // start.
    UnregisterTablebases();
    std::filesystem::rename(File("knkn.nbb"), File("knkn.nbw"));
    Register(directory.Name());
    EXPECT_TRUE(IsTableRegistered(8, 1));  // answered from the White file
    EXPECT_EQ(IdOf({0, 1, 0, 0, 0, 0, 1, 0, 0, 0}), 8);
}

TEST_F(Registration, PawnAgainstPawnHasOnlyTheExchangedId) {
    WritePlainTable(directory.Name(), "kpkp", 0);
    Register(directory.Name());
    // Both sides have the same men, so the material is its own exchange and either sign could name
    // it. The lookup gives the negative one here, while knkn above gives 8.
    EXPECT_EQ(IdOf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0}), -6);
}

TEST_F(Registration, SixManTableAloneGivesSixMen) {
    // The length is what registration checks in a plain file, so a sparse file of zeros will do
    // and over a gigabyte need not be written.
    WriteSparseFile(File("knnknn.nbw"), 1301488080, {});
    EXPECT_EQ(Register(directory.Name()), 6);
    EXPECT_TRUE(IsTableRegistered(146, 1));
    EXPECT_EQ(IdOf({0, 2, 0, 0, 0, 0, 2, 0, 0, 0}), 146);
}

TEST_F(Registration, TwoByteFileOfItsByteLength) {
    const int32_t id = TableId("krnknn");
    // This table takes two bytes per index, so the file has 5446215660 bytes while the size field
    // still counts 2723107830 indices. The product is formed in 64 bits because it exceeds 2^32
    // and would wrap to 1151248364 in 32.
    WriteSparseFile(File("krnknn.nbw"), 2 * uint64_t{2723107830}, {});
    EXPECT_EQ(Register(directory.Name()), 6);
    EXPECT_TRUE(IsTableRegistered(id, 0));
    EXPECT_EQ(tablebaseDescriptors[id].size[0], 2723107830u);
}

TEST_F(Registration, OverlongPathElementIsSkipped) {
    WritePlainTable(directory.Name(), "krk", 0);
    // The element of 5000 characters must not stop the search: the 3 comes from krk in the
    // directory after it.
    EXPECT_EQ(Register(std::string(5000, 'x') + ";" + directory.Name()), 3);
}

// The fatal lines go to standard output; a death test reads standard error.
void RegisterWithOutputOnStderr(const std::string& list) {
    // Text still buffered must go out before the redirection, or it would land in standard error
    // and spoil the match with the anchored patterns.
    std::fflush(stdout);
#if defined(_WIN32)
    _dup2(_fileno(stderr), _fileno(stdout));
#else
    dup2(fileno(stderr), fileno(stdout));
#endif
    InitTablebases(list.c_str());
    // Reached only if registration returns, and the death test then fails because its statement
    // did not exit.
    std::printf("registered\n");
}

// A case writes its faulty file through make; message is a regular expression for the whole of the
// output, from ^ to $.
struct FatalCase {
    const char* name;
    std::function<void(const TempDirectory&)> make;
    const char* message;
};

// Test names and failure messages show a case by its name.
void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }

class FatalRegistration : public TablebaseTest, public testing::WithParamInterface<FatalCase> {};

TEST_P(FatalRegistration, PrintsItsLineAndEndsTheProcess) {
    GetParam().make(directory);
    // The death test runs the call in a child process, so neither the exit nor the redirected
    // output touches the test program itself. The patterns leave the directory to .* as it differs
    // from run to run.
    EXPECT_EXIT(RegisterWithOutputOnStderr(directory.Name()), testing::ExitedWithCode(1), GetParam().message);
}

std::vector<uint8_t> CompressedKqk() { return WriteDatacomp(TableBytes("kqk", 0)).bytes; }

INSTANTIATE_TEST_SUITE_P(
    Cases, FatalRegistration,
    testing::Values(
        FatalCase{"PlainFileOneByteShort",
                  [](const TempDirectory& d) {
                      std::vector<uint8_t> bytes = TableBytes("kqk", 1);
                      bytes.pop_back();
                      WriteFileBytes(d.File("kqk.nbb"), bytes);
                  },
                  "^\\*\\*\\* .*kqk.nbb corrupted\n$"},
        FatalCase{"TwoByteFileOneValueShort",
                  [](const TempDirectory& d) {
                      // Two bytes short is one value short, so the length is still even and only
                      // the comparison with the full length can refuse it.
                      WriteSparseFile(d.File("krnknn.nbw"), 2 * uint64_t{2723107830} - 2, {});
                  },
                  "^\\*\\*\\* .*krnknn.nbw corrupted\n$"},
        FatalCase{"CompressedSizeDiffers",
                  [](const TempDirectory& d) {
                      std::vector<uint8_t> bytes = TableBytes("kqk", 0);
                      // The extra byte goes in before compression, so the compressed file is well
                      // formed and only its unpacked length disagrees with the table.
                      bytes.push_back(0);
                      WriteFileBytes(d.File("kqk_nbw.emd"), WriteDatacomp(bytes).bytes);
                  },
                  "^\\*\\*\\* .*kqk_nbw.emd corrupted\n$"},
        FatalCase{"CompressedChecksumBroken",
                  [](const TempDirectory& d) {
                      std::vector<uint8_t> bytes = CompressedKqk();
                      // The exclusive or flips a single bit, so the byte is sure to change
                      // whatever its value was.
                      bytes[100] ^= 4;
                      WriteFileBytes(d.File("kqk.nbw.emd"), bytes);
                  },
                  "^\\*\\*\\* Unable to read .*kqk.nbw.emd - file broken\n$"},
        FatalCase{"CompressedOtherBanner",
                  [](const TempDirectory& d) {
                      std::vector<uint8_t> bytes = CompressedKqk();
                      // A changed first byte is reported as a read error, unlike the broken
                      // checksum and the cut header, which are reported as a broken file.
                      bytes[0] = 'X';
                      WriteFileBytes(d.File("kqknbw.emd"), bytes);
                  },
                  "^\\*\\*\\* Unable to read .*kqknbw.emd - read error\n$"},
        FatalCase{"CompressedHeaderCut",
                  [](const TempDirectory& d) {
                      std::vector<uint8_t> bytes = CompressedKqk();
                      bytes.resize(90);
                      WriteFileBytes(d.File("kqk.nbw.emd"), bytes);
                  },
                  "^\\*\\*\\* Unable to read .*kqk.nbw.emd - file broken\n$"},
        FatalCase{"CompressedOtherBlockSize",
                  [](const TempDirectory& d) {
                      DatacompOptions options;
                      // Blocks of 2^14 = 16384 bytes, the number in the expected message. The
                      // table is split by hand below so that its first block has exactly that
                      // length.
                      options.blockBits = 14;
                      const std::vector<uint8_t> bytes = TableBytes("kqk", 0);
                      const std::vector<uint8_t> first(bytes.begin(), bytes.begin() + 16384);
                      const std::vector<uint8_t> rest(bytes.begin() + 16384, bytes.end());
                      WriteFileBytes(d.File("kqk.nbw.emd"),
                                     AssembleDatacomp({{first, 16384}, {rest, static_cast<uint32_t>(rest.size())}},
                                                      options).bytes);
                  },
                  "^\\*\\*\\* .*kqk.nbw.emd: Unsupported block size 16384\n$"}),
    [](const testing::TestParamInfo<FatalCase>& info) { return info.param.name; });

}  // namespace
