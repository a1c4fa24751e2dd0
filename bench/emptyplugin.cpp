// The least a plugin can be: plugin_exec returns at once. The start-up baseline loads it.
extern "C" __attribute__((visibility("default"))) int plugin_exec(void *)
{
    return 0;
}
