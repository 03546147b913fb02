// Whole-program tests of zephra export and of the dialogue's --save-coordinates: the files
// and standard output byte for byte, the folder layout, the messages and exit statuses of
// wrong arguments and of files that cannot be written, and what is left on disk.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/program_run.h"

namespace {

using tests::namesIn;
using tests::ProgramRun;
using tests::readFile;
using tests::runZephra;
namespace fs = std::filesystem;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos;
       start = end + 1, end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Three points a surface, evenly spaced (x = 0, 0.5, 1), worked out by hand. 0012 at x = 0.5:
// yt = 0.6 (0.2969 sqrt 0.5 - 0.063 - 0.0879 + 0.0355375 - 0.00634375) = 0.052940; at x = 1,
// 0.6 x 0.0021 = 0.00126. 2412 at x = 0.5: yc = 0.02 / 0.36 x 0.35 = 0.019444, slope
// -0.011111; at x = 1 the slope is -1/15, which tips the thin edge by 0.000084.
TEST(Export, SmallSectionsByteForByte) {
  const struct {
    std::vector<std::string> arguments;
    const char* text;
  } cases[] = {
      {{"export", "0012", "--points", "3", "--spacing", "uniform"},
       "NACA 0012\n"
       "1.000000 0.001260\n"
       "0.500000 0.052940\n"
       "0.000000 0.000000\n"
       "0.500000 -0.052940\n"
       "1.000000 -0.001260\n"},
      {{"export", "--points=3", "--spacing=uniform", "--format=lednicer", "2412"},
       "NACA 2412\n"
       "3. 3.\n"
       "\n"
       "0.000000 0.000000\n"
       "0.500588 0.072381\n"
       "1.000084 0.001257\n"
       "\n"
       "0.000000 0.000000\n"
       "0.499412 -0.033493\n"
       "0.999916 -0.001257\n"},
      {{"export", "2412", "--points", "3", "--spacing", "uniform", "--format", "csv", "--chord",
        "200mm"},
       "surface,x,y\n"
       "upper,0.000000,0.000000\n"
       "upper,100.117638,14.476286\n"
       "upper,200.016763,0.251442\n"
       "lower,0.000000,0.000000\n"
       "lower,99.882362,-6.698508\n"
       "lower,199.983237,-0.251442\n"},
      // Closed: both surfaces end at (1, 0); at x = 0.5 the x^4 term is 0.1036 / 16, which
      // gives 0.6 x 0.0881025034 = 0.0528615020.
      {{"export", "0012", "--points", "3", "--spacing", "uniform", "--trailing-edge", "closed"},
       "NACA 0012\n"
       "1.000000 0.000000\n"
       "0.500000 0.052862\n"
       "0.000000 0.000000\n"
       "0.500000 -0.052862\n"
       "1.000000 0.000000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[1] + " " + c.arguments[2]);
    const ProgramRun run = runZephra(c.arguments, "");
    EXPECT_EQ(run.out, c.text);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
}

// The other families at three points a surface, by hand. 23012 at x = 0.5: the 230 line's
// straight part, yc = k1 r^3 / 6 (1 - x) = 15.957 x 0.2025^3 / 12 = 0.011042 with slope
// -0.022084, the 0012's yt = 0.052940 laid off perpendicular to it; at x = 1 the thin edge
// 0.00126 tipped by the same slope. 16-212 at x = 0.5: the a = 1 line's 0.2 ln 2 / (4 pi) =
// 0.011032, slope 0, the modified law's t / 2 = 0.06 at M = 0.5; at x = 1 the slope is
// infinite and the edge d0 = 0.01 t = 0.0012 is laid off vertically. 0012-34 closed: d0 = 0,
// and at x = 0.5 the aft cubic re-solved gives 0.058181 (0.058269 open).
TEST(Export, EveryFamilyByHand) {
  const struct {
    std::vector<std::string> arguments;
    const char* text;
  } cases[] = {
      {{"export", "23012", "--points", "3", "--spacing", "uniform", "--format", "lednicer"},
       "NACA 23012\n"
       "3. 3.\n"
       "\n"
       "0.000000 0.000000\n"
       "0.501169 0.063969\n"
       "1.000028 0.001260\n"
       "\n"
       "0.000000 0.000000\n"
       "0.498831 -0.041885\n"
       "0.999972 -0.001260\n"},
      {{"export", "NACA 16-212", "--points", "3"},
       "NACA 16-212\n"
       "1.000000 0.001200\n"
       "0.500000 0.071032\n"
       "0.000000 0.000000\n"
       "0.500000 -0.048968\n"
       "1.000000 -0.001200\n"},
      {{"export", "naca0012-34", "--points", "3", "--trailing-edge", "closed", "--format", "csv"},
       "surface,x,y\n"
       "upper,0.000000,0.000000\n"
       "upper,0.500000,0.058181\n"
       "upper,1.000000,0.000000\n"
       "lower,0.000000,0.000000\n"
       "lower,0.500000,-0.058181\n"
       "lower,1.000000,0.000000\n"},
      {{"export", "0012-34", "--points", "3"},
       "NACA 0012-34\n"
       "1.000000 0.001200\n"
       "0.500000 0.058269\n"
       "0.000000 0.000000\n"
       "0.500000 -0.058269\n"
       "1.000000 -0.001200\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[1]);
    const ProgramRun run = runZephra(c.arguments, "");
    EXPECT_EQ(run.out, c.text);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
}

// Each family's name line and file name in a folder, in every format, however the designation
// is written; the coordinate files are what standard output gets.
TEST(Export, EveryFamilyIsNamedCanonically) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const struct {
    const char* typed;
    const char* name;
    const char* stem;
  } cases[] = {
      {"23012", "NACA 23012", "naca23012"},
      {"NACA 0012-34", "NACA 0012-34", "naca0012-34"},
      {"naca16-212", "NACA 16-212", "naca16-212"},
      {"Naca23112", "NACA 23112", "naca23112"},
      {"23015-64", "NACA 23015-64", "naca23015-64"},
      {"2412-63", "NACA 2412-63", "naca2412-63"},
  };
  std::vector<std::string> arguments = {"export", "-d", folder.path};
  std::set<std::string> expected;
  for (const auto& c : cases) {
    arguments.emplace_back(c.typed);
    for (const char* extension : {".dat", ".csv", ".pdf", ".svg", ".dxf"}) {
      expected.insert(std::string(c.stem) + extension);
    }
  }
  for (const char* format : {"selig", "csv", "pdf", "svg", "dxf"}) {
    std::vector<std::string> withFormat = arguments;
    withFormat.insert(withFormat.end(), {"--format", format});
    const ProgramRun run = runZephra(withFormat, "");
    EXPECT_EQ(run.status, 0) << format << ": " << run.err;
    EXPECT_EQ(run.err, "");
  }
  EXPECT_EQ(namesIn(folder.path), expected);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string selig = readFile(folder.path + "/" + c.stem + ".dat");
    EXPECT_EQ(firstLine(selig), c.name);
    EXPECT_EQ(selig, runZephra({"export", c.typed}, "").out);
    EXPECT_EQ(readFile(folder.path + "/" + c.stem + ".csv"),
              runZephra({"export", c.typed, "--format", "csv"}, "").out);
    const ProgramRun lednicer = runZephra({"export", c.typed, "--format", "lednicer"}, "");
    EXPECT_EQ(firstLine(lednicer.out), c.name);
    EXPECT_NE(readFile(folder.path + "/" + c.stem + ".svg").find(std::string(">") + c.name + "<"),
              std::string::npos);
  }
}

// The defaults: 81 cosine-spaced points a surface, Selig, open edge, fractions of chord.
TEST(Export, DefaultsGiveASeligFileOf161Points) {
  const ProgramRun run = runZephra({"export", "0012"}, "");
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> lines = linesOf(run.out);
  ASSERT_EQ(lines.size(), 162u);
  EXPECT_EQ(lines[0], "NACA 0012");
  EXPECT_EQ(lines[1], "1.000000 0.001260");
  EXPECT_EQ(lines[81], "0.000000 0.000000");
  // The first point after the leading edge: x = (1 - cos(pi / 80)) / 2 = 0.000385, where the
  // half-thickness is 0.003468.
  EXPECT_EQ(lines[82], "0.000385 -0.003468");
  EXPECT_EQ(lines[161], "1.000000 -0.001260");
  // Half way round, at x = 0.5 exactly (b = pi / 2).
  EXPECT_EQ(lines[41], "0.500000 0.052940");
}

// The decimals after the point of every number in a coordinate file's point lines.
std::set<std::size_t> decimalsOf(const std::string& text) {
  std::set<std::size_t> decimals;
  for (const std::string& line : linesOf(text)) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos || line.find('.') == std::string::npos) continue;
    decimals.insert(space - line.find('.') - 1);
    decimals.insert(line.size() - line.rfind('.') - 1);
  }
  return decimals;
}

// Whether two neighbouring lines of text are the same.
bool hasRepeatedLine(const std::string& text) {
  const std::vector<std::string> lines = linesOf(text);
  for (std::size_t k = 1; k < lines.size(); ++k) {
    if (lines[k] == lines[k - 1]) return true;
  }
  return false;
}

// Six decimals cannot tell 4412's last points apart at 10000 a surface (the last step of
// (1 - cos b) / 2 is (pi / 9999)^2 / 4 = 2.5e-8 of the chord): the file gets the decimals that
// do, and --decimals with fewer is refused, naming the number that would do.
TEST(Export, ManyPointsGetTheDecimalsThatTellThemApart) {
  const ProgramRun run = runZephra({"export", "4412", "--points", "10000"}, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(linesOf(run.out).size(), 20000u);
  EXPECT_FALSE(hasRepeatedLine(run.out));
  EXPECT_EQ(decimalsOf(run.out), (std::set<std::size_t>{8}));

  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string out = folder.path + "/naca4412.dat";
  const ProgramRun refused =
      runZephra({"export", "4412", "--points", "10000", "--decimals", "7", "-o", out}, "");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err,
            "zephra: export: NACA 4412 with --decimals 7 would print neighbouring points alike: "
            "--decimals 8 tells them apart\n");
  EXPECT_TRUE(namesIn(folder.path).empty());
  const ProgramRun given = runZephra({"export", "4412", "--decimals", "9", "-o", out}, "");
  EXPECT_EQ(given.status, 0);
  EXPECT_EQ(decimalsOf(readFile(out)), (std::set<std::size_t>{9}));
}

// A chord of a nanometre keeps six significant digits of the chord: each point is the
// chord-1 point a billion times smaller, to within the last digit of either file.
TEST(Export, ATinyChordGetsAccuratePoints) {
  const ProgramRun tiny = runZephra({"export", "2412", "--chord", "1e-9"}, "");
  const ProgramRun unit = runZephra({"export", "2412"}, "");
  EXPECT_EQ(tiny.status, 0);
  EXPECT_EQ(tiny.err, "");
  const std::vector<std::string> small = linesOf(tiny.out);
  const std::vector<std::string> whole = linesOf(unit.out);
  ASSERT_EQ(small.size(), 162u);
  ASSERT_EQ(whole.size(), small.size());
  EXPECT_FALSE(hasRepeatedLine(tiny.out));
  for (std::size_t k = 1; k < small.size(); ++k) {
    SCOPED_TRACE(small[k]);
    std::size_t used = 0;
    const double x = std::stod(small[k], &used);
    const double y = std::stod(small[k].substr(used));
    std::size_t usedWhole = 0;
    const double xWhole = std::stod(whole[k], &usedWhole);
    const double yWhole = std::stod(whole[k].substr(usedWhole));
    EXPECT_NEAR(x * 1e9, xWhole, 1.1e-5);
    EXPECT_NEAR(y * 1e9, yWhole, 1.1e-5);
  }
  EXPECT_EQ(small[1], "0.00000000100008 0.00000000000126");  // 1.000084 0.001257, scaled
}

TEST(Export, OutputFileLayoutFollowsItsExtensionUnlessFormatSays) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string csv = runZephra({"export", "4412", "--format", "csv"}, "").out;
  const std::string selig = runZephra({"export", "4412"}, "").out;
  const std::string lednicer = runZephra({"export", "4412", "--format", "lednicer"}, "").out;
  ASSERT_EQ(firstLine(csv), "surface,x,y");
  ASSERT_EQ(firstLine(selig), "NACA 4412");
  ASSERT_NE(lednicer, selig);
  const struct {
    std::vector<std::string> options;
    const char* file;
    const std::string& text;
  } cases[] = {
      {{}, "a.csv", csv},
      {{}, "b.CSV", csv},
      {{}, "c.dat", selig},
      {{}, "d.txt", selig},
      {{"--format", "selig"}, "e.csv", selig},
      {{"--format", "lednicer"}, "f.dat", lednicer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = folder.path + "/" + c.file;
    std::vector<std::string> arguments = {"export", "4412", "-o", path};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ProgramRun run = runZephra(arguments, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(readFile(path), c.text);
  }
  // Nothing else is left in the folder: no temporaries.
  EXPECT_EQ(namesIn(folder.path).size(), std::size(cases));
}

TEST(Export, DirectoryHoldsOneFilePerDesignation) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string deep = folder.path + "/sections/naca";
  ProgramRun run = runZephra({"export", "0012", "2412", "--directory", deep, "4412"}, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(namesIn(deep), (std::set<std::string>{"naca0012.dat", "naca2412.dat", "naca4412.dat"}));
  for (const char* designation : {"0012", "2412", "4412"}) {
    SCOPED_TRACE(designation);
    EXPECT_EQ(readFile(deep + "/naca" + designation + ".dat"),
              runZephra({"export", designation}, "").out);
  }
  // A second run into the same folder replaces the files, as CSV beside them.
  run = runZephra({"export", "-d", deep, "--format", "csv", "2412"}, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(readFile(deep + "/naca2412.csv"),
            runZephra({"export", "2412", "--format", "csv"}, "").out);
  EXPECT_EQ(namesIn(deep).size(), 4u);
}

TEST(Export, WrongCommandLinesNameTheArgumentAndWriteNothing) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string out = folder.path + "/out.dat";
  const std::string kNoDesignation =
      " is not a NACA designation (2412, 0012-34, 23012, 23112, 23015-64 or 16-212 are)";
  const struct {
    std::vector<std::string> arguments;
    std::string message;  // the first line on standard error
  } cases[] = {
      {{"2400", "-o", out}, "zephra: export: 2400 has zero thickness"},
      {{"0000", "-o", out}, "zephra: export: 0000 has zero thickness"},
      {{"16-200", "-o", out}, "zephra: export: 16-200 has zero thickness"},
      {{"12", "-o", out}, "zephra: export: 12" + kNoDesignation},
      {{"241234", "-o", out}, "zephra: export: 241234" + kNoDesignation},
      {{"24a2", "-o", out}, "zephra: export: 24a2" + kNoDesignation},
      {{"-2412", "-o", out}, "zephra: export: -2412" + kNoDesignation},
      {{"26012", "-o", out},
       "zephra: export: 26012: no mean line 260 (the five-digit mean lines are 210, 220, 230, "
       "240 and 250, the reflexed 221, 231, 241 and 251)"},
      {{"0012-37", "-o", out},
       "zephra: export: 0012-37: the position of maximum thickness M is 2 to 6 tenths of the "
       "chord, not 7"},
      {{"16-21x", "-o", out},
       "zephra: export: 16-21x: a 16-series designation is 16- and three digits, the design "
       "lift coefficient in tenths and the thickness (16-212)"},
      {{"-o", out}, "zephra: export: no designation given"},
      {{"2412", "4412", "-o", out}, "zephra: export: 4412: more than one designation needs -d DIR"},
      {{"2412", "-o", out, "-d", folder.path},
       "zephra: export: -o FILE and -d DIR do not go together"},
      {{"2412", "-o", out, "--points", "2"},
       "zephra: export: --points 2: the points on each surface must be a whole number from 3 to "
       "10000"},
      {{"2412", "-o", out, "--points=10001"},
       "zephra: export: --points 10001: the points on each surface must be a whole number from 3 "
       "to 10000"},
      {{"2412", "-o", out, "--points", "8x"},
       "zephra: export: --points 8x: the points on each surface must be a whole number from 3 to "
       "10000"},
      {{"2412", "-o", out, "--format", "png"},
       "zephra: export: --format png: not a format (selig, lednicer, csv, pdf, svg, dxf)"},
      {{"2412", "-o", out, "--spacing", "even"},
       "zephra: export: --spacing even: not a spacing (cosine, uniform)"},
      {{"2412", "-o", out, "--trailing-edge", "sharp"},
       "zephra: export: --trailing-edge sharp: not a trailing edge (open, closed)"},
      {{"2412", "-o", out, "--chord", "0"},
       "zephra: export: --chord 0: not a length (a positive number up to 1000000, which may end "
       "in mm, cm or in)"},
      {{"2412", "-o", out, "--chord", "8ft"},
       "zephra: export: --chord 8ft: not a length (a positive number up to 1000000, which may "
       "end in mm, cm or in)"},
      {{"2412", "-o", out, "--chord=-200mm"},
       "zephra: export: --chord -200mm: not a length (a positive number up to 1000000, which may "
       "end in mm, cm or in)"},
      {{"2412", "-o", out, "--chord", "nan"},
       "zephra: export: --chord nan: not a length (a positive number up to 1000000, which may end "
       "in mm, cm or in)"},
      {{"2412", "-o", out, "--frobnicate"}, "zephra: export: unknown option '--frobnicate'"},
      {{"2412", "-o", out, "-x"}, "zephra: export: unknown option '-x'"},
      {{"2412", "-o", out, "--help=yes"}, "zephra: export: --help takes no value"},
      {{"2412", "-o", out, "--points"}, "zephra: export: --points needs a number"},
      {{"2412", "-o"}, "zephra: export: -o needs a file name"},
      {{"2412", "-o", ""}, "zephra: export: -o needs a file name"},
      {{"2412", "-o", out, "--p", "5"},
       "zephra: export: ambiguous option '--p': --points, --paper"},
      {{"2412", "-o", out, "--decimals", "0"},
       "zephra: export: --decimals 0: the decimals must be a whole number from 1 to 24"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"export"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    SCOPED_TRACE(c.message);
    const ProgramRun run = runZephra(arguments, "");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(firstLine(run.err), c.message);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(namesIn(folder.path).empty());
  }
}

// A refused designation costs only its own file.
TEST(Export, RefusedDesignationsLeaveTheOthersWritten) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const ProgramRun run = runZephra({"export", "0012", "2400", "23012", "12", "0012-34", "21112",
                                    "16-212", "4412", "-d", folder.path},
                                   "");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "zephra: export: 2400 has zero thickness\n"
            "zephra: export: 12 is not a NACA designation (2412, 0012-34, 23012, 23112, 23015-64 "
            "or 16-212 are)\n"
            "zephra: export: 21112: no mean line 211 (the five-digit mean lines are 210, 220, "
            "230, 240 and 250, the reflexed 221, 231, 241 and 251)\n");
  EXPECT_EQ(namesIn(folder.path),
            (std::set<std::string>{"naca0012.dat", "naca23012.dat", "naca0012-34.dat",
                                   "naca16-212.dat", "naca4412.dat"}));
}

TEST(Export, FilesThatCannotBeWrittenAreNamedAndEndWithStatus4) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string taken = folder.path + "/taken.dat";
  fs::create_directory(taken);
  const std::string plain = folder.path + "/plain";
  std::ofstream(plain) << "a file, not a folder\n";

  ProgramRun run = runZephra({"export", "2412", "-o", taken}, "");
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "zephra: export: cannot write " + taken + ": Is a directory\n");
  EXPECT_TRUE(fs::is_directory(taken));

  run = runZephra({"export", "2412", "-d", plain}, "");
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(firstLine(run.err).rfind("zephra: export: cannot create the folder " + plain, 0), 0u)
      << run.err;
  EXPECT_EQ(readFile(plain), "a file, not a folder\n");

  run = runZephra({"export", "2412", "-o", folder.path + "/missing/naca2412.dat"}, "");
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "zephra: export: cannot write " + folder.path +
                         "/missing/naca2412.dat: No such file or directory\n");

  // In a folder, the one file that cannot be written; the others are.
  fs::create_directories(folder.path + "/deeper/naca2412.dat");
  run = runZephra({"export", "0012", "2412", "4412", "-d", folder.path + "/deeper/"}, "");
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "zephra: export: cannot write " + folder.path +
                         "/deeper/naca2412.dat: Is a directory\n");
  EXPECT_EQ(namesIn(folder.path + "/deeper"),
            (std::set<std::string>{"naca0012.dat", "naca2412.dat", "naca4412.dat"}));
  // A refused designation beside it: the wrong argument decides the status.
  run = runZephra({"export", "2400", "2412", "-d", folder.path + "/deeper"}, "");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(linesOf(run.err).size(), 2u) << run.err;
  EXPECT_EQ(namesIn(folder.path), (std::set<std::string>{"taken.dat", "plain", "deeper"}));
}

TEST(Export, StandardOutputThatCannotBeWritten) {
  tests::RunSetup full;
  full.out = tests::Sink::kFull;
  const ProgramRun run = tests::runZephraWith({"export", "2412"}, "", full);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "zephra: standard output: No space left on device\n");
}

// A link the user names with -o is followed, as opening the path follows it: the file it names
// is replaced whole and keeps its mode, and the link stays. A link planted in a -d folder is
// replaced instead, and what it names is never written.
TEST(Export, AnOutputLinkIsFollowedAFolderLinkIsReplaced) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string expected = runZephra({"export", "2412"}, "").out;
  const std::string target = folder.path + "/current.dat";
  std::ofstream(target) << "an older section\n";
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  const std::string link = folder.path + "/rib.dat";
  ASSERT_EQ(symlink("current.dat", link.c_str()), 0);
  ProgramRun run = runZephra({"export", "2412", "-o", link}, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readFile(target), expected);
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  const std::string precious = folder.path + "/precious.txt";
  std::ofstream(precious) << "keep me\n";
  const std::string sections = folder.path + "/sections";
  fs::create_directory(sections);
  ASSERT_EQ(symlink(precious.c_str(), (sections + "/naca2412.dat").c_str()), 0);
  run = runZephra({"export", "2412", "-d", sections}, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(readFile(precious), "keep me\n");
  EXPECT_FALSE(fs::is_symlink(sections + "/naca2412.dat"));
  EXPECT_EQ(readFile(sections + "/naca2412.dat"), expected);
}

TEST(Export, HelpIsTheVerbsOwn) {
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    const ProgramRun run = runZephra({"export", option}, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("zephra export writes", 0), 0u);
    for (const char* named : {"--output", "--directory", "--format", "--points", "--spacing",
                              "--trailing-edge", "--chord", "Exit status"}) {
      EXPECT_NE(run.out.find(named), std::string::npos) << named;
    }
  }
  // The dialogue's own help names the verb and --save-coordinates.
  const ProgramRun dialogueHelp = runZephra({"--help"}, "");
  EXPECT_NE(dialogueHelp.out.find("zephra export"), std::string::npos);
  EXPECT_NE(dialogueHelp.out.find("--save-coordinates"), std::string::npos);
}

// Passes: 2412 unscaled, 2400 (refused), 0012 scaled to 150.5, then the end.
const std::string kThreePasses = "\n2412\n2\n\n1\n2\n2400\n2\n\n1\n2\n12\n1\n150.5\n\n2\n\n";

TEST(SaveCoordinates, EveryAcceptedPassPairedWithItsScreen) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string plain = runZephra({}, kThreePasses).out;
  const std::string dir = folder.path + "/passes";
  const ProgramRun run =
      runZephra({"--save-screens", dir, "--save-coordinates=" + dir}, kThreePasses);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, plain);
  EXPECT_EQ(namesIn(dir), (std::set<std::string>{"pass-001.png", "pass-001.dat", "pass-002.png",
                                                 "pass-003.png", "pass-003.dat"}));
  EXPECT_EQ(readFile(dir + "/pass-001.dat"), runZephra({"export", "2412"}, "").out);
  EXPECT_EQ(readFile(dir + "/pass-003.dat"),
            runZephra({"export", "0012", "--chord", "150.5"}, "").out);
}

TEST(SaveCoordinates, AFailedFileIsNamedTheDialogueGoesOnAndTheStatusSaysSo) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  fs::create_directory(folder.path + "/pass-001.dat");
  const ProgramRun run = runZephra({"--save-coordinates", folder.path}, kThreePasses);
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "zephra: cannot write " + folder.path + "/pass-001.dat: Is a directory\n");
  EXPECT_EQ(run.out, runZephra({}, kThreePasses).out);
  EXPECT_EQ(namesIn(folder.path), (std::set<std::string>{"pass-001.dat", "pass-003.dat"}));
}

}  // namespace
