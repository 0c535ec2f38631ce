// korval-server: hosts rooms with no window.
int main() { return 0; }
