// Anchors the test-support library; the helpers live in the other files of this folder.
namespace corvane::test {
void supportAnchor() {}
}  // namespace corvane::test
