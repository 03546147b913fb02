#include "templates/dxf_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <string_view>
#include <vector>

#include "templates/render_style.h"

namespace templates {
namespace {

// $INSUNITS and $MEASUREMENT codes.
constexpr int kInsunitsMillimetres = 4;
constexpr int kInsunitsInches = 1;
constexpr int kMeasurementMetric = 1;
constexpr int kMeasurementImperial = 0;
// A TEXT's height is the height of its capitals: DejaVu Sans's are 0.73 of the em.
constexpr double kCapitalHeight = 0.73;

// value in upper-case hexadecimal digits, as handles and \U+ escapes are written.
std::string upperHex(unsigned value) {
  std::array<char, 16> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value, 16);
  std::string text(digits.data(), end);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 32) : c; });
  return text;
}

// The DXF text: group codes and values one a line each, every object with a handle of its own
// and the handle of its owner.
struct DxfText {
  std::string out;
  unsigned nextHandle = 1;

  std::string handle() { return upperHex(nextHandle++); }

  void code(int group) {
    std::array<char, 8> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), group);
    const auto length = static_cast<std::size_t>(end - digits.data());
    if (length < 3) out.append(3 - length, ' ');
    out.append(digits.data(), end).append("\n");
  }
  void text(int group, std::string_view value) {
    code(group);
    out.append(value).append("\n");
  }
  void integer(int group, long value) {
    code(group);
    std::array<char, 24> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), end).append("\n");
  }
  // The shortest fixed-point form that reads back as the same double: the coordinates are
  // exactly the drawing's.
  void real(int group, double value) {
    code(group);
    std::array<char, 512> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                            std::chars_format::fixed);
    out.append(error == std::errc() ? std::string_view(digits.data(), end) : "0").append("\n");
  }
  void point(int group, double x, double y) {
    real(group, x);
    real(group + 10, y);
    real(group + 20, 0.0);
  }
};

// A text's characters in the file's code page: ASCII as it is, every other code point as
// \U+XXXX, which DXF readers take for that character.
std::string dxfCharacters(std::string_view utf8) {
  std::string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    unsigned codePoint = byte;
    std::size_t length = 1;
    if (byte >= 0xF0) {
      length = 4;
      codePoint = byte & 0x07;
    } else if (byte >= 0xE0) {
      length = 3;
      codePoint = byte & 0x0F;
    } else if (byte >= 0xC0) {
      length = 2;
      codePoint = byte & 0x1F;
    }
    if (i + length > utf8.size()) length = utf8.size() - i;
    for (std::size_t k = 1; k < length; ++k) {
      codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += length;
    if (codePoint >= 0x20 && codePoint < 0x7F) {
      text += static_cast<char>(codePoint);
      continue;
    }
    if (codePoint < 0x20) continue;  // no control character belongs in a TEXT
    const std::string hex = upperHex(codePoint);
    text.append("\\U+").append(4 - std::min<std::size_t>(hex.size(), 4), '0').append(hex);
  }
  return text;
}

void beginTable(DxfText& dxf, std::string_view name, const std::string& handle, long entries) {
  dxf.text(0, "TABLE");
  dxf.text(2, name);
  dxf.text(5, handle);
  dxf.text(330, "0");
  dxf.text(100, "AcDbSymbolTable");
  dxf.integer(70, entries);
}

void beginRecord(DxfText& dxf, std::string_view type, std::string_view subclass,
                 const std::string& owner, int handleGroup = 5) {
  dxf.text(0, type);
  dxf.text(handleGroup, dxf.handle());
  dxf.text(330, owner);
  dxf.text(100, "AcDbSymbolTableRecord");
  dxf.text(100, subclass);
}

void writeLinetype(DxfText& dxf, const std::string& table, std::string_view name,
                   std::string_view description) {
  beginRecord(dxf, "LTYPE", "AcDbLinetypeTableRecord", table);
  dxf.text(2, name);
  dxf.integer(70, 0);
  dxf.text(3, description);
  dxf.integer(72, 65);
  dxf.integer(73, 0);
  dxf.real(40, 0.0);
}

struct LayerEntry {
  std::string_view name;
  int colour = 7;
};

// Layer 0, which every drawing has, then each of the page's layers once, in order.
std::vector<LayerEntry> layersOf(const ZephraPage& page) {
  std::vector<LayerEntry> layers{{"0", 7}};
  for (const ZephraLayer& layer : std::span(page.layers, page.layerCount)) {
    const std::string_view name = layer.name;
    if (std::none_of(layers.begin(), layers.end(),
                     [&](const LayerEntry& entry) { return entry.name == name; })) {
      layers.push_back({name, styleOf(layer.role).dxfColour});
    }
  }
  return layers;
}

struct Spaces {
  std::string modelRecord;  // the block records of model and paper space
  std::string paperRecord;
};

Spaces writeTables(DxfText& dxf, const ZephraPage& page) {
  const double width = page.box.right - page.box.left;
  const double height = page.box.top - page.box.bottom;
  dxf.text(0, "SECTION");
  dxf.text(2, "TABLES");

  std::string table = dxf.handle();
  beginTable(dxf, "VPORT", table, 1);
  beginRecord(dxf, "VPORT", "AcDbViewportTableRecord", table);
  dxf.text(2, "*ACTIVE");
  dxf.integer(70, 0);
  dxf.point(10, 0.0, 0.0);
  dxf.real(11, 1.0);
  dxf.real(21, 1.0);
  // The view opens on the whole drawing.
  dxf.real(12, page.box.left + width / 2.0);
  dxf.real(22, page.box.bottom + height / 2.0);
  dxf.real(40, height > 0.0 ? height * 1.1 : 1.0);
  dxf.real(41, height > 0.0 ? width / height : 1.0);
  dxf.text(0, "ENDTAB");

  table = dxf.handle();
  beginTable(dxf, "LTYPE", table, 3);
  writeLinetype(dxf, table, "ByBlock", "");
  writeLinetype(dxf, table, "ByLayer", "");
  writeLinetype(dxf, table, "Continuous", "Solid line");
  dxf.text(0, "ENDTAB");

  const std::vector<LayerEntry> layers = layersOf(page);
  table = dxf.handle();
  beginTable(dxf, "LAYER", table, static_cast<long>(layers.size()));
  for (const LayerEntry& layer : layers) {
    beginRecord(dxf, "LAYER", "AcDbLayerTableRecord", table);
    dxf.text(2, layer.name);
    dxf.integer(70, 0);
    dxf.integer(62, layer.colour);
    dxf.text(6, "Continuous");
  }
  dxf.text(0, "ENDTAB");

  table = dxf.handle();
  beginTable(dxf, "STYLE", table, 1);
  beginRecord(dxf, "STYLE", "AcDbTextStyleTableRecord", table);
  dxf.text(2, "Standard");
  dxf.integer(70, 0);
  dxf.real(40, 0.0);
  dxf.real(41, 1.0);
  dxf.real(50, 0.0);
  dxf.integer(71, 0);
  dxf.real(42, 2.5);
  dxf.text(3, "txt");
  dxf.text(4, "");
  dxf.text(0, "ENDTAB");

  for (const std::string_view empty : {"VIEW", "UCS"}) {
    beginTable(dxf, empty, dxf.handle(), 0);
    dxf.text(0, "ENDTAB");
  }

  table = dxf.handle();
  beginTable(dxf, "APPID", table, 1);
  beginRecord(dxf, "APPID", "AcDbRegAppTableRecord", table);
  dxf.text(2, "ACAD");
  dxf.integer(70, 0);
  dxf.text(0, "ENDTAB");

  table = dxf.handle();
  beginTable(dxf, "DIMSTYLE", table, 1);
  dxf.text(100, "AcDbDimStyleTable");
  beginRecord(dxf, "DIMSTYLE", "AcDbDimStyleTableRecord", table, 105);
  dxf.text(2, "Standard");
  dxf.integer(70, 0);
  dxf.text(0, "ENDTAB");

  Spaces spaces;
  table = dxf.handle();
  beginTable(dxf, "BLOCK_RECORD", table, 2);
  for (std::string* record : {&spaces.modelRecord, &spaces.paperRecord}) {
    dxf.text(0, "BLOCK_RECORD");
    *record = dxf.handle();
    dxf.text(5, *record);
    dxf.text(330, table);
    dxf.text(100, "AcDbSymbolTableRecord");
    dxf.text(100, "AcDbBlockTableRecord");
    dxf.text(2, record == &spaces.modelRecord ? "*Model_Space" : "*Paper_Space");
  }
  dxf.text(0, "ENDTAB");
  dxf.text(0, "ENDSEC");
  return spaces;
}

void writeBlocks(DxfText& dxf, const Spaces& spaces) {
  dxf.text(0, "SECTION");
  dxf.text(2, "BLOCKS");
  for (const bool paper : {false, true}) {
    const std::string& owner = paper ? spaces.paperRecord : spaces.modelRecord;
    const std::string_view name = paper ? "*Paper_Space" : "*Model_Space";
    dxf.text(0, "BLOCK");
    dxf.text(5, dxf.handle());
    dxf.text(330, owner);
    dxf.text(100, "AcDbEntity");
    if (paper) dxf.integer(67, 1);
    dxf.text(8, "0");
    dxf.text(100, "AcDbBlockBegin");
    dxf.text(2, name);
    dxf.integer(70, 0);
    dxf.point(10, 0.0, 0.0);
    dxf.text(3, name);
    dxf.text(1, "");
    dxf.text(0, "ENDBLK");
    dxf.text(5, dxf.handle());
    dxf.text(330, owner);
    dxf.text(100, "AcDbEntity");
    if (paper) dxf.integer(67, 1);
    dxf.text(8, "0");
    dxf.text(100, "AcDbBlockEnd");
  }
  dxf.text(0, "ENDSEC");
}

void beginEntity(DxfText& dxf, std::string_view type, const Spaces& spaces, std::string_view layer,
                 std::string_view subclass) {
  dxf.text(0, type);
  dxf.text(5, dxf.handle());
  dxf.text(330, spaces.modelRecord);
  dxf.text(100, "AcDbEntity");
  dxf.text(8, layer);
  dxf.text(100, subclass);
}

void writeEntities(DxfText& dxf, const ZephraDrawing& drawing, const ZephraPage& page,
                   const Spaces& spaces) {
  const double unitsPerMillimetre = 1.0 / millimetresPerUnit(drawing);
  dxf.text(0, "SECTION");
  dxf.text(2, "ENTITIES");
  for (const ZephraLayer& layer : std::span(page.layers, page.layerCount)) {
    for (const ZephraPolyline& polyline : std::span(layer.polylines, layer.polylineCount)) {
      beginEntity(dxf, "LWPOLYLINE", spaces, layer.name, "AcDbPolyline");
      dxf.integer(90, static_cast<long>(polyline.count));
      dxf.integer(70, (polyline.flags & (kZephraClosed | kZephraFilled)) != 0 ? 1 : 0);
      for (const ZephraPoint& point : std::span(polyline.points, polyline.count)) {
        dxf.real(10, point.x);
        dxf.real(20, point.y);
      }
    }
    for (const ZephraCircle& circle : std::span(layer.circles, layer.circleCount)) {
      beginEntity(dxf, "CIRCLE", spaces, layer.name, "AcDbCircle");
      dxf.point(10, circle.centre.x, circle.centre.y);
      dxf.real(40, circle.radius);
    }
    for (const ZephraText& text : std::span(layer.texts, layer.textCount)) {
      beginEntity(dxf, "TEXT", spaces, layer.name, "AcDbText");
      dxf.point(10, text.at.x, text.at.y);
      dxf.real(40, text.size * kCapitalHeight * unitsPerMillimetre);
      dxf.text(1, dxfCharacters(text.text));
      if (text.anchor != kZephraStart) {
        dxf.integer(72, text.anchor == kZephraMiddle ? 1 : 2);
        dxf.point(11, text.at.x, text.at.y);
      }
      dxf.text(100, "AcDbText");
    }
  }
  dxf.text(0, "ENDSEC");
}

// The named object dictionary, which every drawing of this format has, with its groups and
// its (empty) layouts.
void writeObjects(DxfText& dxf) {
  const std::string root = dxf.handle();
  const std::string groups = dxf.handle();
  dxf.text(0, "SECTION");
  dxf.text(2, "OBJECTS");
  dxf.text(0, "DICTIONARY");
  dxf.text(5, root);
  dxf.text(330, "0");
  dxf.text(100, "AcDbDictionary");
  dxf.integer(281, 1);
  dxf.text(3, "ACAD_GROUP");
  dxf.text(350, groups);
  dxf.text(0, "DICTIONARY");
  dxf.text(5, groups);
  dxf.text(330, root);
  dxf.text(100, "AcDbDictionary");
  dxf.integer(281, 1);
  dxf.text(0, "ENDSEC");
}

}  // namespace

bool writeDxf(const ZephraDrawing& drawing, std::string& bytes, std::string& reason) {
  if (drawing.pageCount != 1) {
    reason = "a DXF drawing is one sheet";
    return false;
  }
  const ZephraPage& page = drawing.pages[0];
  DxfText body;
  body.nextHandle = 0x10;
  const Spaces spaces = writeTables(body, page);
  writeBlocks(body, spaces);
  writeEntities(body, drawing, page, spaces);
  writeObjects(body);
  body.text(0, "EOF");

  const bool inches = drawing.unit == kZephraInches;
  DxfText header;
  header.text(0, "SECTION");
  header.text(2, "HEADER");
  header.text(9, "$ACADVER");
  header.text(1, "AC1015");
  header.text(9, "$DWGCODEPAGE");
  header.text(3, "ANSI_1252");
  header.text(9, "$INSBASE");
  header.point(10, 0.0, 0.0);
  header.text(9, "$EXTMIN");
  header.point(10, page.box.left, page.box.bottom);
  header.text(9, "$EXTMAX");
  header.point(10, page.box.right, page.box.top);
  header.text(9, "$INSUNITS");
  header.integer(70, inches ? kInsunitsInches : kInsunitsMillimetres);
  header.text(9, "$MEASUREMENT");
  header.integer(70, inches ? kMeasurementImperial : kMeasurementMetric);
  header.text(9, "$HANDSEED");
  header.text(5, body.handle());
  header.text(0, "ENDSEC");
  bytes.append(header.out).append(body.out);
  return true;
}

}  // namespace templates
