namespace blattwart {
int uiPlaceholder() { return 0; }
} // namespace blattwart
