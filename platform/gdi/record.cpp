// The paint record the drawing calls append to while one is set.
#include "gdi/record_p.h"

namespace gdi {
namespace {
thread_local std::vector<DrawnThing>* t_record = nullptr;
}  // namespace

void setPaintRecord(std::vector<DrawnThing>* record) { t_record = record; }

void recordDrawn(DrawnThing thing) {
  if (t_record) t_record->push_back(std::move(thing));
}

}  // namespace gdi
