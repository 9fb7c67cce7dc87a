// Detection on small files shaped as the real ones it once read as another dialect.
#include "dialect/Detect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DetectCase {
    const char* name;
    const char* fileName;
    std::string text;
    Dialect want;
};

void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.name; }

class Detects : public testing::TestWithParam<DetectCase> {};

TEST_P(Detects, TheDialectOfTheFile) {
    const DetectCase& c = GetParam();
    const Detection got = DetectDialect(c.fileName, c.text);
    EXPECT_EQ(DialectName(got.dialect), DialectName(c.want)) << got.reason;
}

INSTANTIATE_TEST_SUITE_P(
    Files, Detects,
    testing::Values(
        // Equates and structured blocks: an include of PowerBASIC, not QBasic.
        DetectCase{"PowerBasicIncludeWithEndIf", "gl.inc",
                   "%GL_QUADS = 7\n%GL_LINES = 1\nSUB Draw()\n  glBegin %GL_QUADS\n  IF x THEN\n    y = 1\n  END IF\n"
                   "  IF y THEN\n    x = 2\n  END IF\n  IF z THEN\n    z = 0\n  END IF\n  SELECT CASE AS LONG n\n"
                   "  END SELECT\n  IF n = %GL_LINES THEN\n  END IF\nEND SUB\n",
                   Dialect::PowerBasic},
        DetectCase{"PowerBasicClasses", "gc.inc",
                   "CLASS CList\n  INSTANCE Items() AS LONG\n  INTERFACE IList\n    INHERIT IUNKNOWN\n  END INTERFACE\n"
                   "END CLASS\nSUB Clear()\n  IF a THEN\n  END IF\n  IF b THEN\n  END IF\n  IF c THEN\n  END IF\n"
                   "  IF d THEN\n  END IF\nEND SUB\n",
                   Dialect::PowerBasic},
        DetectCase{"PowerBasicTypeLetters", "types.bas", "DefLng a-z\nDefQud q\nDefInt i\nq = 1\n", Dialect::PowerBasic},
        DetectCase{"SmallBasicUnit", "consts.bas", "unit consts\nexport const A = 0\nexport const B = 1\n", Dialect::SmallBasic},
        DetectCase{"SmallBasicStructured", "game.bas",
                   "IMPORT raylib as rl\nCONST W = 800\nSELECT CASE k\nCASE 1\nEND SELECT\nDECLARE SUB x\n"
                   "if a != b then throw \"bad\"\n",
                   Dialect::SmallBasic},
        DetectCase{"SmallBasicTests", "all.bas", "dim a,b\ndim c\na=[1,2;3,4]\nar << \"x\"\nif 1 then\n  throw \"e\"\nendif\n",
                   Dialect::SmallBasic},
        DetectCase{"Qb64Include", "json.bi",
                   "Type Json\n    Blocks As _Mem\n    Offsets As _Offset\nEnd Type\nDeclare Sub JsonInit(j As Json)\n"
                   "Declare Sub JsonClear(j As Json)\n",
                   Dialect::Qb},
        // FreeBASIC writes EndIf too.
        DetectCase{"FreeBasicHeaderWithEndIf", "gui.bi",
                   "#pragma once\nDeclare Function Create(ByVal w As Long) As Long\n#if defined(X)\nIf a Then\n  b = 1\n"
                   "EndIf\nIf c Then\nEndIf\nIf d Then\nEndIf\n#endif\n",
                   Dialect::Fb},
        // Words in a comment are no sign.
        DetectCase{"ThrowInACommentIsNoSign", "first.bi",
                   "' write xyz = 123 here and it will throw an error\n' it will throw \"Invalid name\"\nDIM x AS _UNSIGNED LONG\n",
                   Dialect::Qb}),
    [](const testing::TestParamInfo<DetectCase>& info) { return std::string(info.param.name); });

}  // namespace
