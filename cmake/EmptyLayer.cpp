// A layer without sources yet still builds a library.
namespace qt {
int emptyLayerMarker();
int emptyLayerMarker() { return 0; }
}  // namespace qt
