-- Prepares the session that the GUI test opens in Ardour: a stereo track fed
-- by the Dummy backend's 1 kHz sine with "Qor Kestrin" as its first
-- plug-in. QOR_GUI_KIND names the plug-in kind ("vst3" or "vst2"),
-- QOR_GUI_SESSION the session; QOR_GUI_TOUCH, when set, the label of a
-- parameter whose automation lane is put in Touch; QOR_GUI_SAVE_PRESET, when
-- set, the name of an Ardour preset saved from the inserted plug-in.

dofile(os.getenv("QOR_ARDOUR_LIB"))

local kind_name = os.getenv("QOR_GUI_KIND") or "vst3"
local name = os.getenv("QOR_GUI_SESSION") or "gui"
local ONE_KILOHERTZ_PORT = "system:capture_5"
local kind = kind_name == "vst2" and ARDOUR.PluginType.LXVST or ARDOUR.PluginType.VST3

-- The backend ports a track input port is connected to, by full name.
local function connections_of(session, port)
    local found = {}
    local _, args = session:engine():get_backend_ports("", ARDOUR.DataType("audio"), 0, C.StringVector())
    for other in args[4]:iter() do
        if port:connected_to(other) then found[#found + 1] = other end
    end
    return found
end

-- True when every input of the track takes the 1 kHz port and nothing else.
local function inputs_take_only_one_kilohertz(session, track)
    local all_right = true
    for channel = 0, 1 do
        local found = connections_of(session, track:input():audio(channel))
        local alone = #found == 1 and found[1] == ONE_KILOHERTZ_PORT
        Qor.check(alone, "channel " .. (channel + 1) .. " takes " .. ONE_KILOHERTZ_PORT ..
            " alone (it takes: " .. (#found > 0 and table.concat(found, ", ") or "nothing") .. ")")
        all_right = all_right and alone
    end
    return all_right
end

local function run()
    local session = Qor.create_session(name)
    -- Ardour connects a new track's inputs to the first capture ports from a
    -- thread of its own, at a moment of its choosing: left on, it may do so
    -- after the connections below and the track would hear several sines.
    ARDOUR.config():set_input_auto_connect(0)
    local track = Qor.add_stereo_track(session, "Sine")
    -- The backend's capture ports carry sines a third of an octave apart;
    -- both channels take the 1 kHz one.
    for channel = 0, 1 do
        local port = track:input():audio(channel)
        port:disconnect_all()
        Qor.check(port:connect(ONE_KILOHERTZ_PORT) == 0, "channel " .. (channel + 1) .. " connects to " .. ONE_KILOHERTZ_PORT)
    end
    local insert, plugin = Qor.Kestrin.add_to(session, track, kind)
    local preset = os.getenv("QOR_GUI_SAVE_PRESET") or ""
    if preset ~= "" then
        Qor.check(plugin:save_preset(preset).valid, "Ardour saved the preset \"" .. preset .. "\"")
    end
    local touch = os.getenv("QOR_GUI_TOUCH") or ""
    if touch ~= "" then
        local index = Qor.parameter_index(plugin, touch)
        assert(index ~= nil, "the plug-in offers no parameter " .. touch)
        local control = insert:to_automatable():automation_control(
            Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, index), true)
        control:set_automation_state(ARDOUR.AutoState.Touch)
        Qor.check(control:automation_state() == ARDOUR.AutoState.Touch,
            "the automation lane of " .. touch .. " is in Touch")
    end
    -- The input monitoring that add_stereo_track asked for takes effect in a
    -- process cycle; saved before that, the session would monitor the disk.
    Qor.run_for(1)
    Qor.check(track:monitoring_control():get_value() == ARDOUR.MonitorChoice.MonitorInput,
        "the track monitors its input")
    -- A session whose track hears more than the one sine would make every
    -- check of the pictures look at the wrong spectrum: it is not saved.
    if not inputs_take_only_one_kilohertz(session, track) then
        error("the track's inputs are not exactly " .. ONE_KILOHERTZ_PORT .. "; session not saved")
    end
    Qor.check(session:save_state("", false, false, false, false, false) == 0, "the session saved")
end

Qor.start_dummy("Sine Wave 1K, 1/3 Oct")
local ok, err = pcall(run)
Qor.check(ok, "GUI test session" .. (ok and "" or (": " .. tostring(err))))
Qor.close_session()
Qor.finish()
