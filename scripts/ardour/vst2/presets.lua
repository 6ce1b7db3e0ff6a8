-- Ardour's own presets of the VST 2.4 plug-in (its plug-in window's preset
-- menu, Plugin:load_preset in Lua) hand their chunk to the running plug-in.
-- After presets A, B, A that Ardour saved from the plug-in, Ardour's controls
-- hold the plug-in's values, as a saved snapshot shows. (Reading a control
-- in Lua asks the plug-in; the snapshot holds Ardour's own copy.)

dofile(os.getenv("QOR_ARDOUR_LIB"))

local SESSION = "vst2presets"
local TRACK = "Kestrin"

-- The user parameters by the labels Ardour shows (the parameter properties'
-- label, cut to 7 characters); the presets set three of them.
local LABELS = { "IN", "Channel", "Peak", "RMS", "0dB Ref", "Range", "PeakHol" }
local PRESETS = {
    A = { ["Channel"] = 0.25, ["0dB Ref"] = 0.25, ["Range"] = 1.0 },
    B = { ["Channel"] = 0.0, ["0dB Ref"] = 0.75, ["Range"] = 0.0 },
}

local function settings(values)
    local list = {}
    for label, value in pairs(values) do
        list[#list + 1] = { label = label, value = value }
    end
    return list
end

-- The plug-in's own values (Ardour asks the plug-in for them), by label.
local function plugin_values(insert, plugin)
    local values = {}
    for _, label in ipairs(LABELS) do
        values[label] = ARDOUR.LuaAPI.get_plugin_insert_param(insert, Qor.parameter_index(plugin, label), false)
    end
    return values
end

-- Ardour's own copy of the plug-in's values as a snapshot saves it: the
-- processor entry's controls, by parameter index.
local function saved_controls(session_file, unique_id)
    local xml = Qor.processor_xml(session_file, unique_id)
    local controls = {}
    for attributes in (xml or ""):gmatch("<Controllable ([^>]*)/>") do
        local index = attributes:match('parameter="(%d+)"')
        local value = attributes:match('value="([^"]*)"')
        if index and value then
            controls[tonumber(index)] = tonumber(value)
        end
    end
    return controls
end

local function run()
    local session, dir = Qor.create_session(SESSION)
    local track = Qor.add_stereo_track(session, TRACK)
    local insert, plugin = Qor.Kestrin.add_to(session, track, ARDOUR.PluginType.LXVST)
    Qor.check_signal_passes(track, insert)

    for _, name in ipairs({ "A", "B" }) do
        Qor.set_parameters(insert, plugin, settings(PRESETS[name]))
        Qor.run_for(0.2)
        plugin:save_preset(name)
        local preset = plugin:preset_by_label(name)
        Qor.check(preset and preset.valid and preset.user, "Ardour saved its own preset " .. name)
    end

    local expected
    for _, name in ipairs({ "A", "B", "A" }) do
        expected = plugin_values(insert, plugin)
        for label, value in pairs(PRESETS[name]) do
            expected[label] = value
        end
        Qor.check(plugin:load_preset(plugin:preset_by_label(name)), "Ardour loaded its preset " .. name)
        Qor.run_for(0.2)
        for _, label in ipairs(LABELS) do
            local value = plugin_values(insert, plugin)[label]
            Qor.check(Qor.near(value, expected[label]), string.format("after preset %s the plug-in runs %s = %g (%g)",
                name, label, expected[label], value))
        end
    end

    Qor.check(session:save_state("", false, false, false, false, false) == 0, "the session saved")
    local controls = saved_controls(ARDOUR.LuaAPI.build_filename(dir, SESSION .. ".ardour"), plugin:unique_id())
    for _, label in ipairs(LABELS) do
        local saved = controls[Qor.parameter_index(plugin, label)]
        Qor.check(Qor.near(saved, expected[label]), string.format("the snapshot holds Ardour's control %s = %g (%s)",
            label, expected[label], tostring(saved)))
    end
end

Qor.start_dummy("Pink Noise")
Qor.step("presets A, B, A", run)
Qor.close_session()
Qor.finish()
