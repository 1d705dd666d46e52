// Linked with one layer's whole library and nothing above it: the link
// fails when the layer uses anything of a higher one.
int main()
{
    return 0;
}
