// The desktop game's entry point (filled by the platform core).
int main() { return 0; }
