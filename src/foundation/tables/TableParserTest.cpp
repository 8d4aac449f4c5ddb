/*
 * Runs small literal tables through the parser and checks both the rows and the log messages that
 * come out. The fixture's Parse maps text onto ProbeRow, a row class made for these tests, without
 * going through the table source; the last test loads by name from a fake source, and two tests
 * call the splitting functions directly. Messages number rows among the non-empty lines, so the
 * first data row is row 3.
 */
#include "foundation/tables/TableParser.h"

#include <gtest/gtest.h>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/testing/TableText.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

enum class Hull : int { Wood = 0, Iron = 1, Steel = 2 };

// A row with every kind of column the parser supports.
struct ProbeRow : TableRow<ProbeRow, int> {
    static constexpr std::string_view kTable = "Probe";
    int ID = 0;
    std::string Name;
    std::string Desc;
    FInt Hp;
    float Speed = 0;
    double Range = 0;
    bool Armed = false;
    std::uint8_t Crew = 0;
    Hull Kind = Hull::Wood;
    int RowKey() const { return ID; }
    // The parser's column map holds pointers to the elements, so the list has to outlive every
    // parse; a static local does.
    static const TableColumns<ProbeRow>& Columns() {
        static const EnumNames<Hull> hulls = {
            {"Wood", Hull::Wood}, {"Iron", Hull::Iron}, {"Steel", Hull::Steel}};
        static const TableColumns<ProbeRow> columns = {
            {"ID", &ProbeRow::ID},
            {"Name", &ProbeRow::Name},
            {"Desc", &ProbeRow::Desc},
            {"Hp", &ProbeRow::Hp},
            {"Speed", &ProbeRow::Speed},
            {"Range", &ProbeRow::Range},
            {"Armed", &ProbeRow::Armed},
            {"Crew", &ProbeRow::Crew},
            {"Kind", &ProbeRow::Kind, hulls, "Hull"},
        };
        return columns;
    }
};

class TableParserTest : public ::testing::Test {
  protected:
    testing::LogCapture log;
    std::optional<std::vector<ProbeRow>> Parse(const std::string& text) {
        return TableParser::ParseText<ProbeRow>("Probe", text);
    }
};

TEST_F(TableParserTest, ReadsEveryColumnKind) {
    // The cells also check text handling: the quotes around Sea Wolf go, and the backslash and n
    // in Desc become a real line break.
    const auto rows =
        Parse(testing::Lines({"编号\t名字\t说明\t血量\t速度\t射程\t武装\t船员\t船体",
                              "ID\tName\tDesc\tHp\tSpeed\tRange\tArmed\tCrew\tKind",
                              "7\t\"Sea Wolf\"\tfast\\nand light\t0.5\t1.25\t2.5\tTRUE\t200\tIron"}));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    const ProbeRow& r = (*rows)[0];
    EXPECT_EQ(r.ID, 7);
    EXPECT_EQ(r.Name, "Sea Wolf");
    EXPECT_EQ(r.Desc, "fast\nand light");
    // FInt keeps 32 fractional bits, so 0.5 is stored as 0.5 * 2^32 = 2147483648.
    EXPECT_EQ(r.Hp.RawValue(), 2147483648LL);
    EXPECT_EQ(r.Speed, 1.25f);
    EXPECT_EQ(r.Range, 2.5);
    EXPECT_TRUE(r.Armed);
    EXPECT_EQ(r.Crew, 200);
    EXPECT_EQ(r.Kind, Hull::Iron);
    EXPECT_EQ(r.m_tableLine, 3);
    EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Warning), 0);
}

TEST_F(TableParserTest, LineEndsBlankLinesAndByteOrderMarkDoNotMatter) {
    const std::string lf = testing::Lines({"c", "ID\tName", "1\ta", "2\tb"});
    // Blank lines stand between the rows here, yet the second data row is still row 4, as in the
    // two plain texts.
    const std::string crlf =
        "\xEF\xBB\xBF"
        "c\r\n\r\nID\tName\r\n\r\n1\ta\r\n\r\n\r\n2\tb\r\n";
    const std::string cr = "c\rID\tName\r1\ta\r2\tb";
    for (const std::string& text : {lf, crlf, cr}) {
        const auto rows = Parse(text);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), 2u);
        EXPECT_EQ((*rows)[1].ID, 2);
        EXPECT_EQ((*rows)[1].Name, "b");
        EXPECT_EQ((*rows)[1].m_tableLine, 4);
    }
    // Row numbers in messages count only non-empty lines.
    Parse("c\r\n\r\nID\tName\r\n\r\n1\ta\r\n\r\n12a\tb\r\n");
    // 12a stands on the seventh line of the text, but only four lines up to it are not empty.
    EXPECT_TRUE(log.Has(LogType::Error, "ParseError: Row=4 Column=1 Name=ID Want=Int32 Get=12a"));
}

// Lines end at either break character, in any mix; empty ones are dropped, a last line without a
// break is kept.
TEST(TableParserLinesTest, EitherBreakEndsALineAndEmptyLinesAreDropped) {
    using Lines = std::vector<std::string_view>;
    // Breaks next to each other leave empty stretches that must vanish, in either order: \n\r
    // between a and b makes no line of its own.
    const struct {
        std::string_view text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"\n\r\r\n", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"\na", {"a"}},
        {"a\rb", {"a", "b"}},
        {"a\n\rb\r\nc", {"a", "b", "c"}},
        {"ab\r\r\ncd\n\nef\r", {"ab", "cd", "ef"}},
        {"\xEF\xBB\xBF" "a\tb\r\n", {"a\tb"}},
        {"\xEF\xBB\xBF", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(TableParser::SplitLines(c.text), c.lines) << ::testing::PrintToString(c.text);
}

// Every tab ends a cell, so a line of n tabs has n + 1 cells, the empty ones too.
TEST(TableParserLinesTest, EveryTabEndsACell) {
    using Cells = std::vector<std::string_view>;
    // Several cases aim at the eight-byte steps of SplitCells. The tab after abcdefg is byte 7,
    // the last of a word; after abcdefgh it is byte 8, left to the byte loop. Eight tabs fill one
    // word and a ninth falls behind it. Bytes 0x08 and 0x89 each differ from a tab, 0x09, in one
    // bit, so inexact marking would cut there. A literal is split after \x08 because a following c
    // would be read as another hex digit.
    const struct {
        std::string_view line;
        Cells cells;
    } cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"\t", {"", ""}},
        {"a\tb", {"a", "b"}},
        {"a\tb\t", {"a", "b", ""}},
        {"\t\tc", {"", "", "c"}},
        {"(1.0, 0.0, 1.0)\t#6B4F2A\t\tNull", {"(1.0, 0.0, 1.0)", "#6B4F2A", "", "Null"}},
        {" a \t b ", {" a ", " b "}},
        {"abcdefg\th", {"abcdefg", "h"}},
        {"abcdefgh\ti", {"abcdefgh", "i"}},
        {"abcdefghijklmno\tp\tqrstuvwxyz", {"abcdefghijklmno", "p", "qrstuvwxyz"}},
        {"\t\t\t\t\t\t\t\t", {"", "", "", "", "", "", "", "", ""}},
        {"\t\t\t\t\t\t\t\t\t", {"", "", "", "", "", "", "", "", "", ""}},
        {"ab\t\x08" "cdefgh\x08\t\x08", {"ab", "\x08" "cdefgh\x08", "\x08"}},
        {"\x89\x08\x0a\t\x01\x80\xff\x7f\t", {"\x89\x08\x0a", "\x01\x80\xff\x7f", ""}},
        {"格子坐标\t格子类型\t格子高度", {"格子坐标", "格子类型", "格子高度"}},
    };
    // Filled beforehand and shared by all cases, so cells left from an earlier call would show.
    std::vector<std::string_view> buffer = {"left", "over"};
    for (const auto& c : cases) {
        EXPECT_EQ(TableParser::SplitCells(c.line), c.cells) << ::testing::PrintToString(c.line);
        TableParser::SplitCells(c.line, buffer);
        EXPECT_EQ(buffer, c.cells) << ::testing::PrintToString(c.line);
    }
}

TEST_F(TableParserTest, ShortFilesGiveNoRows) {
    // Two lines can hold captions and names but no row; three are the least that gives a result.
    EXPECT_FALSE(Parse(testing::Lines({"captions", "ID\tName"})));
    EXPECT_TRUE(log.Has(LogType::Error, "表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：Probe"));
    EXPECT_FALSE(Parse(""));
    const auto one = Parse(testing::Lines({"captions", "ID\tName", "5\tx"}));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->size(), 1u);
}

TEST_F(TableParserTest, TabsOnlyRowHasDefaultsAndShortRowsKeepTheRest) {
    // A line of tabs alone is not empty and so makes a row. The row with only 3 ends before Name,
    // and the last one has six cells for four names, whose surplus is ignored.
    const auto rows =
        Parse(testing::Lines({"c", "ID\tName\tHp\tArmed", "\t\t\t", "3", "4\tx\t\t\tignored\textra"}));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0].ID, 0);
    EXPECT_EQ((*rows)[0].Name, "");
    EXPECT_FALSE((*rows)[0].Armed);
    EXPECT_EQ((*rows)[1].ID, 3);
    EXPECT_EQ((*rows)[2].Name, "x");
    EXPECT_EQ((*rows)[2].Hp, FInt::Zero);
}

// Empty names are dropped, but row cells are not: Desc reads the third cell.
TEST_F(TableParserTest, EmptyNameShiftsLaterNamesToEarlierCells) {
    // Desc becomes column 2, counted from 0, once the empty name is gone, while the row's cells
    // stay 1, n, d3, d4.
    const auto rows = Parse(testing::Lines({"c", "ID\tName\t\tDesc", "1\tn\td3\td4"}));
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0].Desc, "d3");
}

TEST_F(TableParserTest, UnknownNamesAreSkippedAndReported) {
    // Unlike an empty name, an unknown one keeps its place, so Name still reads the third cell.
    const auto rows = Parse(testing::Lines({"c", "ID\tNotes\tName", "1\tfree text\tn"}));
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0].Name, "n");
    EXPECT_TRUE(log.Has(LogType::Warning, "Table Probe line 2 column 2: name \"Notes\" matches no field"));
}

// A name line with no known name is no table of this row class: mapping by
// position would fill fields with another table's cells.
TEST_F(TableParserTest, NameLineWithoutAnyFieldIsRejected) {
    // Names are compared exactly, so id and name do not match ID and Name.
    EXPECT_FALSE(Parse(testing::Lines({"c", "id\tname", "1\tn"})));
    EXPECT_TRUE(log.Has(LogType::Error, "Table Probe line 2: no name matches a field"));
}

TEST_F(TableParserTest, RepeatedNameLetsTheLaterCellWin) {
    const auto rows = Parse(testing::Lines({"c", "ID\tName\tName", "1\ta\tb"}));
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0].Name, "b");
    EXPECT_TRUE(log.Has(LogType::Warning, "name \"Name\" repeats column 2"));
}

TEST_F(TableParserTest, BadCellsKeepTheRowAndTheirDefaults) {
    // The cells fail for different reasons: 300 is above the byte limit 255, 99999999999 is above
    // the 32-bit limit 2147483647, 1,5 has a comma, and iron differs from Iron in case.
    struct Case {
        const char* column;
        const char* cell;
        const char* want;
    } cases[] = {
        {"ID", "12a", "Int32"},         {"Hp", "lots", "FInt"},  {"Speed", "1,5", "Single"},
        {"Range", "far", "Double"},     {"Crew", "300", "Byte"}, {"Kind", "iron", "Hull"},
        {"ID", "99999999999", "Int32"},
    };
    for (const auto& c : cases) {
        testing::LogCapture one;
        const auto rows =
            Parse(testing::Lines({"c", std::string("Name\t") + c.column, std::string("kept\t") + c.cell}));
        ASSERT_TRUE(rows) << c.cell;
        ASSERT_EQ(rows->size(), 1u);
        EXPECT_EQ((*rows)[0].Name, "kept");
        EXPECT_EQ((*rows)[0].ID, 0);
        const auto msgs = one.Messages();
        // Exactly the two messages of ReportParseError, the short form first.
        ASSERT_EQ(msgs.size(), 2u) << c.cell;
        EXPECT_EQ(msgs[0], std::string("ParseError: Row=3 Column=2 Name=") + c.column + " Want=" + c.want +
                               " Get=" + c.cell);
        EXPECT_NE(msgs[1].find(std::string("Table Probe row 3 column 2 (") + c.column + ")"),
                  std::string::npos)
            << msgs[1];
    }
}

TEST_F(TableParserTest, AHugeOrBinaryCellIsEchoedShortAndEscaped) {
    const std::string huge = "9" + std::string(10 << 20, 'x');
    ASSERT_TRUE(Parse(testing::Lines({"c", "ID", huge})));
    // The length 7 is passed because the text starts with a zero byte, at which a plain literal
    // would end.
    ASSERT_TRUE(Parse(testing::Lines({"c", "ID", std::string("\0\x1b[31m\xff", 7)})));
    const auto msgs = log.Messages();
    // Two messages for each bad cell. The final 0xff announces no character length, so the check
    // for a cut file adds none.
    ASSERT_EQ(msgs.size(), 4u);
    for (const std::string& m : msgs) EXPECT_LT(m.size(), 300u) << "cut to a readable length";
    EXPECT_NE(msgs[0].find("Get=9xxx"), std::string::npos);
    EXPECT_NE(msgs[0].find("…(10485761 bytes)"), std::string::npos);
    EXPECT_EQ(msgs[2], "ParseError: Row=3 Column=1 Name=ID Want=Int32 Get=\\x00\\x1b[31m\\xff");
}

TEST_F(TableParserTest, WrongEncodingsAndCutFilesAreNamed) {
    const std::string utf8 = testing::Lines({"c", "ID\tName\tDesc", "1\t港\td"});
    // Widens ASCII only: each character is paired with a zero byte, which follows it in
    // little-endian order and comes first in big-endian.
    auto utf16 = [&](bool little) {
        std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char ch : std::string("c\nID\n1\n")) {
            out.push_back(little ? ch : '\0');
            out.push_back(little ? '\0' : ch);
        }
        return out;
    };
    // 港 takes three bytes and the cut text keeps two, so its lead byte announces more than is
    // there. That row also has only 2 of 3 cells and draws a warning as well, so the check looks
    // for one message, not for a count.
    const struct {
        const char* what;
        std::string text;
        bool read;
        LogType type;
        const char* message;
    } cases[] = {
        {"UTF-16 LE", utf16(true), false, LogType::Error,
         "Table Probe: wrong encoding: UTF-16 (byte order mark FF FE)"},
        {"UTF-16 BE", utf16(false), false, LogType::Error,
         "Table Probe: wrong encoding: UTF-16 (byte order mark FE FF)"},
        {"cut inside a character", utf8.substr(0, utf8.find("港") + 2), true, LogType::Error,
         "Table Probe row 3: ends inside a multi-byte character"},
        {"cut at a short row", testing::Lines({"c", "ID\tName\tDesc", "1\ta\tb", "2\ta"}), true,
         LogType::Warning, "Table Probe row 4: 2 of 3 cells; the file may be cut short here"},
    };
    for (const auto& c : cases) {
        testing::LogCapture one;
        EXPECT_EQ(Parse(c.text).has_value(), c.read) << c.what;
        EXPECT_TRUE(one.Has(c.type, c.message)) << c.what;
    }
    // The uncut text draws no message at all, so the checks on the last row stay quiet on a whole
    // table.
    testing::LogCapture clean;
    EXPECT_TRUE(Parse(utf8));
    EXPECT_TRUE(clean.Messages().empty());
}

TEST_F(TableParserTest, MissingOrForeignAssetsGiveNoRows) {
    // The same name is tried three times as the source fills: nothing there, an object of another
    // class, then a text asset. AddObject is given the full path, Add the bare table name.
    testing::FakeTableSource source;
    EXPECT_FALSE(TableParser::Parse<ProbeRow>("Probe"));
    EXPECT_TRUE(log.Has(LogType::Error, "TxtTable/Probe not found."));
    source.AddObject("TxtTable/Probe", std::make_unique<Object>("Probe"));
    EXPECT_FALSE(TableParser::Parse<ProbeRow>("Probe"));
    EXPECT_TRUE(log.Has(LogType::Error, "TxtTable/Probe is no text asset"));
    source.Add("Probe", testing::Lines({"c", "ID", "8"}));
    const auto rows = TableParser::Parse<ProbeRow>("Probe");
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0].ID, 8);
}

}  // namespace
}  // namespace naval
