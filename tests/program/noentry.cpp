// A test-only shared library that loads fine but is no plugin: it exports no plugin_exec.
extern "C" __attribute__((visibility("default"))) int plugin_main(void *)
{
    return 0;
}
