// The floor of a process's time: a program that does nothing. Linked to the Qt libraries
// the command-line tool loads, it measures what loading and relocating them costs.
int main() { return 0; }
