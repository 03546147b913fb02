#include "templates/dxf_template.h"

#include <dxflib/dl_dxf.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

namespace templates {
namespace {

// $INSUNITS and $MEASUREMENT codes.
constexpr int kInsunitsMillimetres = 4;
constexpr int kInsunitsInches = 1;
constexpr int kMeasurementMetric = 1;
constexpr int kMeasurementImperial = 0;
constexpr int kClosedPolyline = 1;
constexpr int kOpenPolyline = 0;
constexpr int kByLayer = 256;
constexpr int kWhite = 7;  // drawn black on a white sheet

// A memory file that dxflib's writer, which only opens files by name, writes into; the bytes
// then go where the caller puts them, whole. Closed on every way out.
struct MemoryFile {
  int descriptor = -1;
  MemoryFile() : descriptor(memfd_create("zephra-dxf", MFD_CLOEXEC)) {}
  ~MemoryFile() {
    if (descriptor >= 0) close(descriptor);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
};

bool readWhole(int descriptor, std::string& bytes, std::string& reason) {
  const off_t size = lseek(descriptor, 0, SEEK_END);
  if (size < 0) {
    reason = std::strerror(errno);
    return false;
  }
  bytes.assign(static_cast<std::size_t>(size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got =
        pread(descriptor, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (got <= 0) {
      reason = got < 0 ? std::strerror(errno) : "the drawing ended early";
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

DL_Attributes onLayer(const char* layer) {
  return DL_Attributes(layer, kByLayer, -1, "BYLAYER", 1.0);
}

void writePolyline(DL_Dxf& dxf, DL_WriterA& writer, const std::vector<DrawingPoint>& points,
                   bool closed, const char* layer) {
  dxf.writePolyline(writer,
                    DL_PolylineData(static_cast<int>(points.size()), 0, 0,
                                    closed ? kClosedPolyline : kOpenPolyline),
                    onLayer(layer));
  for (const DrawingPoint& point : points) {
    dxf.writeVertex(writer, DL_VertexData(point.x, point.y, 0.0, 0.0));
  }
  dxf.writePolylineEnd(writer);
}

// The sections and tables a DXF reader expects, in dxflib's order, around the entities.
void writeDrawing(DL_Dxf& dxf, DL_WriterA& writer, const TemplateDrawing& drawing) {
  const bool inches = drawing.unit == LengthUnit::kInch;
  dxf.writeHeader(writer);
  writer.dxfString(9, "$INSUNITS");
  writer.dxfInt(70, inches ? kInsunitsInches : kInsunitsMillimetres);
  writer.dxfString(9, "$MEASUREMENT");
  writer.dxfInt(70, inches ? kMeasurementImperial : kMeasurementMetric);
  writer.sectionEnd();

  writer.sectionTables();
  dxf.writeVPort(writer);
  writer.tableLinetypes(3);
  dxf.writeLinetype(writer, DL_LinetypeData("BYBLOCK", "BYBLOCK", 0, 0, 0.0));
  dxf.writeLinetype(writer, DL_LinetypeData("BYLAYER", "BYLAYER", 0, 0, 0.0));
  dxf.writeLinetype(writer, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
  writer.tableEnd();
  const std::array layers{"0", kOutlineLayer, kChordLayer, kMeanLineLayer, kCircleLayer};
  writer.tableLayers(static_cast<int>(layers.size()));
  for (const char* layer : layers) {
    dxf.writeLayer(writer, DL_LayerData(layer, 0), DL_Attributes("", kWhite, 0, "CONTINUOUS", 1.0));
  }
  writer.tableEnd();
  writer.tableStyle(1);
  dxf.writeStyle(writer, DL_StyleData("standard", 0, 2.5, 1.0, 0.0, 0, 2.5, "txt", ""));
  writer.tableEnd();
  dxf.writeView(writer);
  dxf.writeUcs(writer);
  writer.tableAppid(1);
  dxf.writeAppid(writer, "ACAD");
  writer.tableEnd();
  dxf.writeDimStyle(writer, 1, 1, 1, 1, 1);
  dxf.writeBlockRecord(writer);
  writer.tableEnd();
  writer.sectionEnd();

  writer.sectionBlocks();
  for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
    dxf.writeBlock(writer, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(writer, block);
  }
  writer.sectionEnd();

  writer.sectionEntities();
  writePolyline(dxf, writer, drawing.outline, true, kOutlineLayer);
  dxf.writeLine(writer, DL_LineData(0.0, 0.0, 0.0, drawing.chord, 0.0, 0.0), onLayer(kChordLayer));
  writePolyline(dxf, writer, drawing.meanLine, false, kMeanLineLayer);
  dxf.writeCircle(
      writer,
      DL_CircleData(drawing.circleCentre.x, drawing.circleCentre.y, 0.0, drawing.circleRadius),
      onLayer(kCircleLayer));
  writer.sectionEnd();

  dxf.writeObjects(writer);
  dxf.writeObjectsEnd(writer);
  writer.dxfEOF();
}

}  // namespace

bool renderDxf(const TemplateDrawing& drawing, std::string& bytes, std::string& reason) {
  const MemoryFile memory;
  if (memory.descriptor < 0) {
    reason = std::strerror(errno);
    return false;
  }
  const std::string name = "/proc/self/fd/" + std::to_string(memory.descriptor);
  DL_Dxf dxf;
  const std::unique_ptr<DL_WriterA> writer(dxf.out(name.c_str(), DL_Codes::AC1015));
  if (!writer) {
    reason = "cannot open the drawing's memory file";
    return false;
  }
  writeDrawing(dxf, *writer, drawing);
  writer->close();
  return readWhole(memory.descriptor, bytes, reason);
}

}  // namespace templates
