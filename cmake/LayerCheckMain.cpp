// Linked with one layer's whole archive and the layers below it: if any of the
// layer's code calls upwards, this program has an undefined reference.
int main() { return 0; }
