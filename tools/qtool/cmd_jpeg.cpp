// qtool jpeg IN.png OUT.jpg [QUALITY]: re-encodes a drawing as baseline JPEG
// (quality 1...100, 85 by default), the form the browser build ships its
// story drawings in. Exit code 1 when the input cannot be read or the output
// cannot be written.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/render/Image.h"
#include "tools/qtool/Command.h"

namespace qt {
namespace {

int runJpeg(const std::vector<std::string>& args) {
  if (args.size() != 2 && args.size() != 3) {
    std::cerr << "usage: qtool jpeg IN.png OUT.jpg [QUALITY]\n";
    return 2;
  }
  const int quality = args.size() == 3 ? std::atoi(args[2].c_str()) : 85;
  if (quality < 1 || quality > 100) {
    std::cerr << "[jpeg] the quality is 1...100, got " << args[2] << "\n";
    return 2;
  }
  Image image;
  const auto bytes = FileSystem::readFile(args[0]);
  if (!bytes || !decodeImage(*bytes, 4, image)) {
    std::cerr << "[jpeg] cannot read " << args[0] << "\n";
    return 1;
  }
  std::string out;
  if (!encodeJpeg(image, quality, out) || !FileSystem::writeFileAtomic(args[1], out)) {
    std::cerr << "[jpeg] cannot write " << args[1] << "\n";
    return 1;
  }
  return 0;
}

const bool registered = tool::registerCommand("jpeg", "re-encode a PNG drawing as JPEG", &runJpeg);

}  // namespace
}  // namespace qt
